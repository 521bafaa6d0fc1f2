// The kinds of object that post accepts, each posted through the logic its screen uses.
#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "accounts/Account.h"
#include "app/TDM.h"
#include "data/Errors.h"

namespace tolvek::cli {

// The fields of one posted object, read with their JSON types checked; an absent field is the
// given default (what the screen starts with).
class Fields {
 public:
  explicit Fields(const QJsonObject& object) : object_(object) {}
  QString text(const QString& name, const QString& fallback = {}) const;
  double number(const QString& name, double fallback = 0) const;
  qint64 whole(const QString& name, qint64 fallback = 0) const;
  QDate date(const QString& name, const QDate& fallback = {}) const;
  QStringList texts(const QString& name) const;
  // A list of objects (a document's lines), each read as fields of its own.
  std::vector<Fields> objects(const QString& name) const;
  bool has(const QString& name) const { return object_.contains(name); }
  // Refuses any field outside `known` (and "kind"): a misspelt field would silently post its
  // default otherwise.
  void allowOnly(const QStringList& known) const;

 private:
  QJsonObject object_;
};

struct Posted {
  QString key;  // the number or code printed after the kind
  MaybeRefusal refusal;
};

// One run of post over its objects. A file of thousands of vouchers names the same few hundred
// accounts again and again: the chart is read once for the codes the run names, and an account
// card posted in the run is read again when a later object names it.
class PostRun {
 public:
  explicit PostRun(TDM& session) : dm(session) {}
  TDM& dm;

  // Reads, in one query, the chart accounts of those codes the run has not read yet.
  void readAccounts(const QStringList& codes);
  // The chart account of the code, nothing when the chart has none.
  std::optional<Account> account(const QString& code);
  void accountChanged(const QString& code) { chart_.erase(code); }

 private:
  std::map<QString, std::optional<Account>> chart_;
};

using PostFunction = std::function<Posted(PostRun&, const Fields&)>;

Posted postCompany(PostRun& run, const Fields& fields);
Posted postUser(PostRun& run, const Fields& fields);
Posted postAccount(PostRun& run, const Fields& fields);
Posted postAddress(PostRun& run, const Fields& fields);
Posted postOpening(PostRun& run, const Fields& fields);
Posted postRate(PostRun& run, const Fields& fields);
Posted postVoucher(PostRun& run, const Fields& fields);
Posted postStockOpening(PostRun& run, const Fields& fields);
Posted postGroup(PostRun& run, const Fields& fields);
Posted postProduct(PostRun& run, const Fields& fields);
Posted postPurchase(PostRun& run, const Fields& fields);
Posted postSale(PostRun& run, const Fields& fields);
Posted postMachine(PostRun& run, const Fields& fields);
Posted postProduction(PostRun& run, const Fields& fields);

// The account codes an object of the kind names, for reading them ahead.
QStringList accountCodes(const QJsonObject& object);

// The kind's function, or nothing for an unknown kind.
std::optional<PostFunction> postKind(const QString& kind);

}  // namespace tolvek::cli
