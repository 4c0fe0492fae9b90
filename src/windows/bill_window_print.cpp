// The bill editor's Rate and Print links.
#include "windows/bill_window.h"

namespace quotiva {

void frmBL::mlblRate_Click() {}
void frmBL::mlblPrint_Click() {}

}  // namespace quotiva
