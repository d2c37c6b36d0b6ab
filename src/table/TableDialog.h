#pragma once
// The dialog LIST_BOX, in which the user chooses the range, the columns and
// the options of the table.

#include "platform/Dialog.h"
#include "table/TableDialogData.h"

class TWindow;

namespace table {

const TDialogTemplate& TableDialogTemplate();

// Runs the dialog on data; IDOK when the user confirmed, otherwise IDCANCEL
// with data untouched.
[[nodiscard]] int RunTableDialog(TWindow* owner, TTableDialogData& data);

}  // namespace table
