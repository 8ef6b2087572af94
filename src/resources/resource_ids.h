#pragma once
// The numbers of Vitrine's resources: every dialog, its controls, the icon,
// the bitmaps and the strings. The templates in dialogs.cpp, the dialogs and
// the tests name them from here. A control number is unique within its
// dialog only, so each name carries its dialog's name; OK and Cancel are the
// framework's IDOK and IDCANCEL, unnamed labels and frames IDC_STATIC.

#include "ui/resources.h"

// Dialogs.
inline constexpr int IDD_MAIN_MENU = 102;       // the launcher
inline constexpr int IDD_PRODUCT_LIST = 129;    // 商品の登録
inline constexpr int IDD_TEMPLATE_SELECT = 130; // 商品タナテンプレート選択
inline constexpr int IDD_PAGE_INSERT = 131;     // ページ差し込み
inline constexpr int IDD_SETTINGS = 132;        // パラス・テセラ基本設定
inline constexpr int IDD_PRODUCT_EDIT = 133;    // 商品登録
inline constexpr int IDD_SELECT_FILE = 134;     // 更新対象ファイルの選択
inline constexpr int IDD_LOG = 135;             // the progress log window
inline constexpr int IDD_STARTUP = 136;         // the start-up guide

// The program icon and the bitmaps.
inline constexpr int IDI_APP = 128;
inline constexpr int IDB_STARTUP_GUIDE = 141; // the start-up guide's picture of the services
inline constexpr int IDB_MASCOT = 143;        // the launcher's mascot
inline constexpr int IDB_ONLINE_HELP = 147;   // the launcher's online help button

// Strings.
inline constexpr int IDS_APP_TITLE = AFX_IDS_APP_TITLE; // the caption of every message box

// The launcher.
inline constexpr int IDC_MAIN_MENU_MASCOT = 1071;      // shows the start-up guide again
inline constexpr int IDC_MAIN_MENU_PRODUCTS = 1000;    // 商品の登録
inline constexpr int IDC_MAIN_MENU_TEMPLATES = 1001;   // タナテンプレート
inline constexpr int IDC_MAIN_MENU_PAGE_INSERT = 1002; // ページ差し込み
inline constexpr int IDC_MAIN_MENU_SETTINGS = 1003;    // 基本設定
inline constexpr int IDC_MAIN_MENU_EXIT = 1004;        // 終了
inline constexpr int IDC_MAIN_MENU_HELP = 1072;        // opens the online manual

// The product list.
inline constexpr int IDC_PRODUCT_LIST_PRODUCTS = 1005;
inline constexpr int IDC_PRODUCT_LIST_ADD = 1000;
inline constexpr int IDC_PRODUCT_LIST_CHANGE = 1007;
inline constexpr int IDC_PRODUCT_LIST_DELETE = 1008;
inline constexpr int IDC_PRODUCT_LIST_PAGE_UPDATE = 1009;
inline constexpr int IDC_PRODUCT_LIST_MANAGEMENT_UPDATE = 1010;
inline constexpr int IDC_PRODUCT_LIST_NOTE_FRAME = 1069;
inline constexpr int IDC_PRODUCT_LIST_NOTE = 1070;
inline constexpr int IDC_PRODUCT_LIST_EXIT = 1004;

// The template selection: a tab per kind, a grid of six slots (a thumbnail
// and a name each, numbered in slot order below), and its scroll bar.
inline constexpr int IDC_TEMPLATE_SELECT_TABS = 1012;
inline constexpr int IDC_TEMPLATE_SELECT_CURRENT = 1013;
inline constexpr int IDC_TEMPLATE_SELECT_PREVIEW = 1014;
inline constexpr int IDC_TEMPLATE_SELECT_PICTURE_0 = 1047;
inline constexpr int IDC_TEMPLATE_SELECT_PICTURE_1 = 1049;
inline constexpr int IDC_TEMPLATE_SELECT_PICTURE_2 = 1051;
inline constexpr int IDC_TEMPLATE_SELECT_PICTURE_3 = 1048;
inline constexpr int IDC_TEMPLATE_SELECT_PICTURE_4 = 1050;
inline constexpr int IDC_TEMPLATE_SELECT_PICTURE_5 = 1052;
inline constexpr int IDC_TEMPLATE_SELECT_NAME_0 = 1053;
inline constexpr int IDC_TEMPLATE_SELECT_NAME_1 = 1056;
inline constexpr int IDC_TEMPLATE_SELECT_NAME_2 = 1057;
inline constexpr int IDC_TEMPLATE_SELECT_NAME_3 = 1054;
inline constexpr int IDC_TEMPLATE_SELECT_NAME_4 = 1055;
inline constexpr int IDC_TEMPLATE_SELECT_NAME_5 = 1058;
inline constexpr int IDC_TEMPLATE_SELECT_SCROLL = 1060;

// The page insertion.
inline constexpr int IDC_PAGE_INSERT_PRODUCTS = 1015;       // products not yet chosen
inline constexpr int IDC_PAGE_INSERT_ADD = 1018;            // ▼
inline constexpr int IDC_PAGE_INSERT_GIVE_BACK = 1017;      // ▲
inline constexpr int IDC_PAGE_INSERT_SELECTED_LABEL = 1074; // 選択済み
inline constexpr int IDC_PAGE_INSERT_SELECTED = 1016;       // the chosen products, in page order
inline constexpr int IDC_PAGE_INSERT_UP = 1019;
inline constexpr int IDC_PAGE_INSERT_DOWN = 1046;

// The basic settings.
inline constexpr int IDC_SETTINGS_PALLAS = 1021;
inline constexpr int IDC_SETTINGS_TESSERA = 1022;
inline constexpr int IDC_SETTINGS_ACCOUNT_LABEL = 1023; // ストアーＩＤ or ユーザ名
inline constexpr int IDC_SETTINGS_ACCOUNT = 1024;
inline constexpr int IDC_SETTINGS_PASSWORD = 1025;
inline constexpr int IDC_SETTINGS_DOMAIN = 1026;
inline constexpr int IDC_SETTINGS_AUTO_TAX = 1037;
inline constexpr int IDC_SETTINGS_ROUND_DOWN = 1066;
inline constexpr int IDC_SETTINGS_ROUND_HALF_UP = 1067;
inline constexpr int IDC_SETTINGS_ROUND_UP = 1068;
inline constexpr int IDC_SETTINGS_STOCK = 1036; // use the server's product management

// The product entry form, one control per field of the product.
inline constexpr int IDC_PRODUCT_EDIT_ID = 1026;
inline constexpr int IDC_PRODUCT_EDIT_NAME = 1027;
inline constexpr int IDC_PRODUCT_EDIT_PRICE = 1028;
inline constexpr int IDC_PRODUCT_EDIT_TAX = 1029;
inline constexpr int IDC_PRODUCT_EDIT_MEMO = 1032;
inline constexpr int IDC_PRODUCT_EDIT_CATEGORY = 1035;
inline constexpr int IDC_PRODUCT_EDIT_IMAGE = 1033;
inline constexpr int IDC_PRODUCT_EDIT_OPEN_IMAGE = 1034;
inline constexpr int IDC_PRODUCT_EDIT_PREVIEW = 1044;
inline constexpr int IDC_PRODUCT_EDIT_STOCK_MANAGED = 1036;
inline constexpr int IDC_PRODUCT_EDIT_STOCK = 1031;
inline constexpr int IDC_PRODUCT_EDIT_STOCK_REP = 1037;
inline constexpr int IDC_PRODUCT_EDIT_STOCK_REP_COUNT = 1038;
inline constexpr int IDC_PRODUCT_EDIT_STOCK_REP_COMMENT = 1039;
inline constexpr int IDC_PRODUCT_EDIT_POPUP = 1040;
inline constexpr int IDC_PRODUCT_EDIT_POPUP_URL = 1041;
inline constexpr int IDC_PRODUCT_EDIT_POPUP_WIDTH = 1042;
inline constexpr int IDC_PRODUCT_EDIT_POPUP_HEIGHT = 1043;
inline constexpr int IDC_PRODUCT_EDIT_RATE = 1030;
inline constexpr int IDC_PRODUCT_EDIT_EXPOINT = 1062;

// The selection of the page files to update.
inline constexpr int IDC_SELECT_FILE_FILES = 1045;

// The progress log window.
inline constexpr int IDC_LOG_TEXT = 1026;

// The start-up guide.
inline constexpr int IDC_STARTUP_PICTURE = 1065; // opens the maker's home page
inline constexpr int IDC_STARTUP_HIDE = 1036;    // 次回から表示しない
