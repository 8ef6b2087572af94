#pragma once
class CDialog;
// The upload of the whole catalogue to the cart server behind "商品管理更新".
void RunProductManagementUpdate(CDialog& owner);
