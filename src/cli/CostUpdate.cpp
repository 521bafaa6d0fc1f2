// cost-update: the production cost update from a slip number on, as "Imalat Güncelle" runs it.
#include "production/CostUpdate.h"

#include "cli/Commands.h"

namespace tolvek::cli {

int costUpdate(const Options& o, Io io) {
  o.allowOnly({"from"});
  if (!o.words().isEmpty()) throw UsageError(QStringLiteral("cost-update yalnız --from alır."));
  const auto from = o.whole(QStringLiteral("from"));
  if (!from) throw UsageError(QStringLiteral("cost-update için --from EVRAK_NO verin."));
  const auto dm = openWritingSession(o.connection(), io);
  // A number below 1 does nothing, as the window's button does nothing for it.
  for (const production::RepricedSlip& s : production::updateCosts(dm->connection(), *from)) {
    io.out << s.number << ' ' << s.changedRows << '\n';
  }
  return Done;
}

}  // namespace tolvek::cli
