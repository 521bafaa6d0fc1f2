// Code values shared by every subsystem: currencies, document types, states.
#pragma once

#include <QStringList>

namespace tolvek {

// The currency choice lists, in their order.
inline const QStringList& currencyCodes() {
  static const QStringList codes = {"YTL", "USD", "EUR", "DEM", "GBP", "CHF", "FRF", "ITL",
                                    "NLG", "NOK", "SAR", "ECU", "CAD", "DKK", "ATS", "SEK",
                                    "AUD", "BEC", "KWD", "JPY", "FIM", "ESP", "ZZ1", "ZZ2",
                                    "ZZ3", "ZZ4", "ZZ5", "ZZ6", "ZZ7", "ZZ8", "ZZ9", "ZZZ"};
  return codes;
}

// "YTL" and "TL" both name the local currency, whose rate is always 1.
inline bool isLocalCurrency(const QString& code) {
  return code == QLatin1String("YTL") || code == QLatin1String("TL");
}

// The items of a choice box that filters documents by their state: the empty item, then the state
// codes ("0" in progress, "1" depot work done, "2" depot work approved, "X" closed).
inline const QStringList& stateFilterItems() {
  static const QStringList items = {QString(), QStringLiteral("0"), QStringLiteral("1"),
                                    QStringLiteral("2"), QStringLiteral("X")};
  return items;
}

// The document type of production slips.
inline const QString kSlipType = QStringLiteral("8");

// The sentinel account of production slips, which post to no account.
inline const QString kNoAccount = QStringLiteral("zzzzz");

}  // namespace tolvek
