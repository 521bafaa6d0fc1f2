/*
 * Opens the shared integrity list screen on the groups list, with this screen's name.
 */
#include "stock/screens/TKopukGrup.h"

namespace tolvek {

TKopukGrup::TKopukGrup(Program& program)
    : IntegrityListScreen(program, QStringLiteral("TKopukGrup"),
                          QStringLiteral("Kopuk Grup Kalemleri"), integrity::List::Groups) {}

}  // namespace tolvek
