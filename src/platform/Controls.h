#pragma once
// Every kind of child control at once, for the code that builds windows and
// dialogs of several kinds.

#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Control.h"
#include "platform/Decoration.h"
#include "platform/Edit.h"
#include "platform/GroupBox.h"
#include "platform/ListBox.h"
#include "platform/RadioButton.h"
#include "platform/Static.h"
