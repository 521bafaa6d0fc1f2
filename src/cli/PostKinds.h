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
// given default (what the screen starts with). A list's object knows its place ("3. satır"), and
// every complaint about a field names the field under its JSON name and that place.
class Fields {
 public:
  explicit Fields(const QJsonObject& object, const QString& place = {})
      : object_(object), place_(place) {}
  // Refuses a character the tables cannot hold, as a screen's edit refuses it: codes are looked up
  // with the text before any check of the logic sees it.
  QString text(const QString& name, const QString& fallback = {}) const;
  double number(const QString& name, double fallback = 0) const;
  qint64 whole(const QString& name, qint64 fallback = 0) const;
  // Only "YYYY-MM-DD" is a date: a time part is refused, never dropped.
  QDate date(const QString& name, const QDate& fallback = {}) const;
  QStringList texts(const QString& name) const;
  // A list of objects (a document's lines), each read as fields of its own at its place.
  std::vector<Fields> objects(const QString& name) const;
  bool has(const QString& name) const { return object_.contains(name); }
  // Refuses any field outside `known` (and "kind"): a misspelt field would silently post its
  // default otherwise.
  void allowOnly(const QStringList& known) const;
  const QString& place() const { return place_; }
  // A refusal of the post kind about field `name` of this object.
  Refusal refusal(const QString& name, const QString& text) const;

 private:
  [[noreturn]] void wrongType(const QString& name, const char* wanted) const;
  [[noreturn]] void refuse(const QString& name, const QString& text) const;

  QJsonObject object_;
  QString place_;
};

// The place of item `index` of the list `name` of a posted object: "3. satır" of "lines",
// "2. depo satırı" of "depot", "1. CikG grubu" of a slip's half.
QString itemPlace(const QString& name, std::size_t index);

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
