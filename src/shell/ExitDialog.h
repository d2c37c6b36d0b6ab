#pragma once
// The exit dialog "ENDE_BOX": end the program, optionally saving the
// settings first, or go on.

#include "platform/Dialog.h"

extern const TDialogTemplate ExitDialogTemplate;
constexpr int SaveSettingsCheckBox = 100;
