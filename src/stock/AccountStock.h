// What one account's documents moved in stock: every group line of every document that posts to
// the account, with its net price, VAT base, VAT and total. One report of the registry, shown on
// its own screen (no parameter screen, no printed listing).
#pragma once

#include "reports/Report.h"

namespace tolvek {

class Connection;

namespace accountstock {

// The figures of one line, from the stored values as they are: the net price is not rounded
// before it is multiplied, whatever the grid shows of it.
struct Figures {
  double SFiyat = 0;  // Fiyat × (100 − Indirim) × 0.01
  double Matrah = 0;  // (Giris + Cikis) × SFiyat
  double KdvTop = 0;  // Matrah × Kdv × 0.01 × (100 − Kalitein) × 0.01
  double Tutar = 0;   // Matrah + KdvTop
};
Figures figures(double Fiyat, double Indirim, double Giris, double Cikis, double Kdv,
                double Kalitein);

// The columns of the rows below, for a grid with nothing listed yet.
ReportTable columns();

// The group lines (document number above 0) of every document one of whose account rows names
// `account`, each line once; by group and date. `heading` is the file's one heading. Columns
// GrupKodu, Tarih, EvrakNo, EvrakTip, SFiyat, Giris, Cikis, Tutar, Matrah, KdvTop.
ReportOutput read(Connection& connection, const QString& account, const QString& heading);

}  // namespace accountstock

// The report of the session's report account; an account that is not in the chart is refused
// (InputError) before anything is read.
const ReportDefinition& accountStockReport();

}  // namespace tolvek
