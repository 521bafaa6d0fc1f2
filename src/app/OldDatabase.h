// What the program tells about a period database that older tools made: saves that cannot be
// taken back as a whole, and the upgrade an administrator can run.
#pragma once

#include <QString>
#include <QStringList>

namespace tolvek::olddatabase {

// For the clerk: saves on `tables` (not transactional) are written statement by statement.
QString notAtomicWarning(const QStringList& tables);

// For an administrator: the database is of the old format, and the commands that check and
// upgrade it.
QString upgradeNotice();

// The one message a login shows: the warning when `nonTransactional` is not empty, the notice
// when `tellUpgrade`, both in one message when both apply; empty when there is nothing to say.
QString loginNotice(const QStringList& nonTransactional, bool tellUpgrade);

}  // namespace tolvek::olddatabase
