// The display forms of a document's fields, one for the screens that show them and the forms
// that print them.
#pragma once

#include <QString>
#include <QtGlobal>

namespace tolvek::documents::shown {

// Miktar of a line or a depot row, a depot row's Toplam, the depot total: 3 decimals.
QString quantity(double value);
// Fiyat, a line's Tutar, the Toplam and KdvTut boxes: 2 decimals.
QString price(double value);
// A depot row's BirimMik: 4 decimals.
QString unitQuantity(double value);
// EVRAK, ILGI and a depot row's Sira: whole, with thousands.
QString number(qint64 value);
// The header's ALACAK or BORC: 2 decimals, nothing before the comma for amounts below 1.
QString amount(double value);

}  // namespace tolvek::documents::shown
