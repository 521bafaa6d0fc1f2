/*
 * Opens the shared integrity list screen on the vouchers list, with this screen's name.
 */
#include "stock/screens/TKopMakbuz.h"

namespace tolvek {

TKopMakbuz::TKopMakbuz(Program& program)
    : IntegrityListScreen(program, QStringLiteral("TKopMakbuz"), QStringLiteral("Kopuk Makbuzlar"),
                          integrity::List::Vouchers) {}

}  // namespace tolvek
