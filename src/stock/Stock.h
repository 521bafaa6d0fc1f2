// The stock catalogue and its movements: product groups (tlvku), products (tlvkp), group
// movements (tlvks) and depot movements (tlvkd), as plain rows.
#pragma once

#include <QDate>
#include <QString>

namespace tolvek {

// A product group: the stock account.
struct Group {
  QString GrupKodu;
  QString Tanim;
  QString Firma;
  QString TGrup;
  int Tm1 = 0;  // thickness, mm
  int Tm2 = 0;  // width, mm
  int Tm3 = 0;  // pieces per unit
  QString Birim;
  int KDV = 0;
  QString Dvz;
  double Fiyat = 0;
  QString HesTip;
  QString Takip;  // "P" parquet, "M" goods, "K" timber, "H" service
  QString Oz1, Oz2, Oz3, Oz4;
};

// A product: a variant of a group, typically a length.
struct Product {
  QString GrupKodu;
  QString UrunKodu;
  QString Tanim;
  double Tm1 = 0;       // length, mm
  double BirimMik = 0;  // the group's units in one piece
};

// One group movement row.
struct Movement {
  QString GrupKodu;
  QDate Tarih;
  QString EvrakTip;
  qint64 EvrakNo = 0;
  qint64 Sira = 0;
  QString Firma;
  QString Dvz;
  double Fiyat = 0;
  double Giris = 0;
  double Cikis = 0;
  double Indirim = 0;
  double Kdv = 0;
  double Kalitein = 0;
};

// One depot movement row, with its product card's unit quantity where the card exists.
struct DepotRow {
  QString GrupKodu;
  QString UrunKodu;
  QDate Tarih;
  qint64 EvrakNo = 0;
  qint64 Sira = 0;
  QString Firma;
  double Brmik = 0;
  double Giris = 0;
  double Cikis = 0;
  QString Onay;
  QDate Sevk;
  double BirimMik = 0;  // tlvkp.BirimMik
};

// What the product chooser hands back at every close: the rows current at that moment.
struct ProductChoice {
  QString group;
  QString groupName;
  QString product;
  QString productName;
  double unitQuantity = 0;  // the product's BirimMik
  double kdv = 0;           // the group's KDV
};

namespace stock {

// The one order in which every cost walk reads a group's movements: the same movements always
// give the same cost, whichever document was saved last.
inline constexpr const char* kHistoryOrder = "Tarih, EvrakTip, EvrakNo, Sira";

}  // namespace stock

}  // namespace tolvek
