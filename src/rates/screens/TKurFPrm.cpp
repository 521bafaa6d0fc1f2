/*
 * Adds five check boxes to the shared analysis parameter dialog's form, and in store copies each
 * box's state into the matching leave-out flag of the report parameters.
 */
#include "rates/screens/TKurFPrm.h"

#include <QCheckBox>
#include <QFormLayout>

#include "app/TDM.h"

namespace tolvek {

TKurFPrm::TKurFPrm(Program& program)
    : AnalysisParameters(program, QStringLiteral("TKurFPrm"),
                         QStringLiteral("Kur Fark Cari Rapor Parametreleri")) {
  auto box = [this](const char* name, const char* text) {
    auto* b = new QCheckBox(QString::fromUtf8(text), this);
    b->setObjectName(QLatin1String(name));
    form()->addRow(b);
    return b;
  };
  StokFil = box("StokFil", "Stok Hareketleri gösterme");
  NakFil = box("NakFil", "Nakit Hareketleri gösterme");
  CekFil = box("CekFil", "Çek Hareketleri gösterme");
  MahFil = box("MahFil", "Mahsup Hareketleri gösterme");
  DevFil = box("DevFil", "Devir Hareketleri gösterme");
  finish();
}

// A ticked box means the report leaves out that kind of transaction; an unticked one keeps it.
void TKurFPrm::store(ReportParams& p) {
  p.leaveOut.stock = StokFil->isChecked();
  p.leaveOut.cash = NakFil->isChecked();
  p.leaveOut.cheque = CekFil->isChecked();
  p.leaveOut.offset = MahFil->isChecked();
  p.leaveOut.opening = DevFil->isChecked();
}

}  // namespace tolvek
