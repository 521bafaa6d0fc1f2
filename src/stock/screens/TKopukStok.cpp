/*
 * Opens the shared integrity list screen on the depot list, with this screen's name.
 */
#include "stock/screens/TKopukStok.h"

namespace tolvek {

TKopukStok::TKopukStok(Program& program)
    : IntegrityListScreen(program, QStringLiteral("TKopukStok"),
                          QStringLiteral("Kopuk Depo Kalemleri"), integrity::List::Depot) {}

}  // namespace tolvek
