#pragma once
class CDialog;
// The page update run behind "ページ更新": folder browser, file selection, confirmation,
// then every ticked page through the page update engine, reported in the log window.
void RunPageUpdate(CDialog& owner);
