/*
 * Builds the purchase document screen on the shared document screen, adding only a Yaz button that
 * previews the printed form; no account, address or depot extras go to the layout.
 */
#include "documents/screens/TMalAlis.h"

#include <QPushButton>

#include "ui/Widgets.h"

namespace tolvek {

TMalAlis::TMalAlis(Program& program)
    : DocumentScreen(program, DocumentSide::Purchase, QStringLiteral("TMalAlis"),
                     QStringLiteral("Alış Belgesi")) {
  But_Yaz = namedButton(this, "But_Yaz", QStringLiteral("Yaz"), QStringLiteral(" Belge Yaz "));
  connect(But_Yaz, &QPushButton::clicked, this, &TMalAlis::But_YazClick);
  layOut(nullptr, nullptr, nullptr, But_Yaz);
}

}  // namespace tolvek
