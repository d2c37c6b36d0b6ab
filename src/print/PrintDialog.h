#pragma once
// The print dialog "DRUCK_BOX" on its transfer record.

#include "print/PrintDialogData.h"

class TWindow;

namespace print {

// Shows the dialog modally with the record's values. OK (IDOK) copies the
// controls back into the record; Cancel (IDCANCEL) leaves it untouched.
[[nodiscard]] int RunPrintDialog(TPrintDialogData& data, TWindow* owner);

}  // namespace print
