#pragma once
// The maker's web pages that the launcher and the start-up guide open.

// The online manual.
inline constexpr const char* kOnlineManualUrl = "http://manual.lumora.example/viv-uridiz/";
// The maker's home page.
inline constexpr const char* kHomePageUrl = "http://www.lumora.example/";

// Asked before either page is opened (UTF-8; shown as Shift-JIS).
inline constexpr const char* kConnectQuestion =
    "インターネットに接続して、株式会社ルモラのホームページを表示します。\n"
    "ダイアルアップ接続などでインターネット接続する場合はここで接続してください。";
