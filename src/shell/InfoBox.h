#pragma once
// The about box "INFO_BOX".

#include "platform/Dialog.h"

extern const TDialogTemplate InfoBoxTemplate;
