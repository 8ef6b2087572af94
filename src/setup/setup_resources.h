// Resource numbers of the setup launcher. The launcher's window title and
// class name, and its two class icons.
#pragma once

#define IDS_SETUP_TITLE 103
#define IDI_SETUP_LARGE 107
#define IDI_SETUP_SMALL 108
#define IDS_SETUP_CLASS 109
