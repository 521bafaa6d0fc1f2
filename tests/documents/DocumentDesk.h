// A firm with accounts, groups and products, and a clerk at the purchase or the sales screen who
// answers its choosers through the fake Ui.
#pragma once

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <functional>

#include "accounts/screens/AccountPicker.h"
#include "accounts/screens/THesapAra.h"
#include "app/screens/TBrDateForm.h"
#include "app/screens/TEvrak_No.h"
#include "documents/screens/DocumentGrids.h"
#include "documents/screens/TEvIslem.h"
#include "documents/screens/TEvTipi.h"
#include "documents/screens/TMalAlis.h"
#include "documents/screens/TMalSatis.h"
#include "stock/Catalogue.h"
#include "stock/screens/CatalogueLists.h"
#include "stock/screens/TUrunBilgi.h"
#include "support/Builders.h"
#include "support/Choosers.h"
#include "support/Shell.h"
#include "ui/Widgets.h"
#include "vouchers/screens/TDekont.h"

namespace tolvek::test {

inline const QDate kDay(2026, 3, 10);

struct DocumentDesk {
  explicit DocumentDesk(DocumentSide side, const QString& rights = "3333333333000000")
      : side(side) {
    Connection& c = shell.connection();
    addCompany(c, "Yıldız Parke");
    c.exec("UPDATE tlvka SET stokdvz = 'USD'");
    addAccount(c, "320.001", "Hanse Parkett AG", "EUR");
    addAccount(c, "120.001", "Akdeniz Yapı", "YTL");
    addAccount(c, "ABC", "Harfli Hesap", "YTL");
    Group g;
    g.GrupKodu = "PMESE14";
    g.Tanim = "Meşe Parke 14";
    g.KDV = 18;
    stock::saveGroup(c, g);
    g.GrupKodu = "KCAM50";
    g.Tanim = "Çam Kereste 50";
    g.KDV = 8;
    stock::saveGroup(c, g);
    stock::saveProduct(c, {"PMESE14", "B1200", "Boy 1200", 1200, 0.5});
    stock::saveProduct(c, {"PMESE14", "B1500", "Boy 1500", 1500, 0.625});
    stock::saveProduct(c, {"KCAM50", "B3000", "Boy 3000", 3000, 0.015});
    EXPECT_TRUE(shell.loginAs(rights));
    screen = side == DocumentSide::Purchase ? static_cast<DocumentScreen*>(shell.program->malAlis)
                                            : shell.program->malSatis;
  }

  test::Shell shell;
  DocumentSide side;
  DocumentScreen* screen = nullptr;
  TMalSatis* sales() { return static_cast<TMalSatis*>(screen); }
  const Document& doc() { return screen->document(); }
  const DocumentHeader& header() { return screen->document().header; }
  Connection& c() { return shell.connection(); }

  // Shows the screen on document `number` (0: a new one), as a panel opens it.
  bool show(qint64 number = 0) {
    screen->setRequestedNumber(number);
    shell.ui.clear();
    return screen->FormShow();
  }
  // Answers the account search with `code` for what `ask` opens (the document's account).
  void account(const QString& code, const std::function<void()>& ask = {}) {
    shell.ui.onExec("THesapAra", [code](QDialog* dialog) {
      auto* s = static_cast<THesapAra*>(dialog);
      s->picker->Edit1->setText(code);
      s->But_OkClick();
    });
    ask ? ask() : screen->DBEdit1Click();
  }
  // Answers the product chooser with a group and, when given, one of its products.
  void answerChooser(const QString& group, const QString& product = {}) {
    answerProductChooser(shell, group, product);
  }
  // A new line of `group` through the navigator and the group choice.
  void addLine(const QString& group) {
    if (!doc().lines.empty()) screen->insertLine();
    answerChooser(group);
    screen->SatGridDblClick();
  }
  void addProduct(const QString& product) {
    const int line = screen->currentLine();
    answerChooser(line >= 0 ? doc().lines[line].GrupKodu : QString(), product);
    if (screen->depotModel()->rowCount() > 0) screen->insertDepotRow();
    screen->DepoGridDblClick();
  }
  void selectLine(const QString& group) {
    for (int i = 0; i < static_cast<int>(doc().lines.size()); ++i) {
      if (doc().lines[i].GrupKodu == group) screen->selectLine(i);
    }
  }
  // Types into a cell of the current line or depot row, as the clerk does in the grid.
  bool typeLine(DocumentLinesModel::Column column, const QString& text) {
    auto* m = screen->linesModel();
    return m->setData(m->index(screen->currentLine(), m->section(column)), text, Qt::EditRole);
  }
  bool typeDepot(DocumentDepotModel::Column column, const QString& text) {
    auto* m = screen->depotModel();
    return m->setData(m->index(m->viewRow(screen->currentDepotRow()), m->section(column)), text,
                      Qt::EditRole);
  }
  void pickDate(const QDate& date) { answerDatePicker(shell, date); }
  // Fills the open voucher screen: `amount` from `debit` to `credit`, rates 1, and saves it.
  void saveVoucher(const QString& debit, const QString& credit, double amount) {
    TDekont* v = shell.program->dekont;
    for (const auto& [isDebit, code] : {std::pair{true, debit}, std::pair{false, credit}}) {
      account(code, [v, isDebit] { isDebit ? v->BorKodClick() : v->AlKodClick(); });
    }
    for (NumberEdit* rate : {v->BrKur, v->ALKur}) rate->setValue(1);
    for (NumberEdit* e : {v->BRTut, v->ALTut}) e->setValue(amount);
    v->ButKaydetClick();
  }
  void chooseState(int index) {
    answerStateChooser(shell, index);
    screen->DBEdit23DblClick();
  }
  void chooseKind(int index) {
    shell.ui.onExec("TEvTipi", [index](QDialog* dialog) {
      static_cast<TEvTipi*>(dialog)->EvTip->setItemIndex(index);
      dialog->accept();
    });
    screen->EvTipClick();
  }

  // Every stored row of the document tables, for comparing two saves.
  QStringList rows() {
    QStringList out;
    for (const char* sql :
         {"SELECT FIRMAKOD, TARIH, T, EVRAK, HESKUR, DVZ, KUR, BORC, ALACAK, USER_ID, VALOR, "
          "ILGI, BELGE, OK FROM tlvkc ORDER BY EVRAK",
          "SELECT * FROM tlvkx ORDER BY Evrak", "SELECT * FROM tlvkg ORDER BY EvrakNo",
          "SELECT GrupKodu, Tarih, EvrakTip, EvrakNo, Sira, Firma, Dvz, Fiyat, Giris, Cikis, "
          "Indirim, Kdv, Kalitein FROM tlvks ORDER BY EvrakNo, GrupKodu",
          "SELECT GrupKodu, UrunKodu, Tarih, EvrakNo, Sira, Firma, Brmik, Giris, Cikis, Onay, "
          "Sevk FROM tlvkd ORDER BY EvrakNo, GrupKodu, UrunKodu, Sira"}) {
      QSqlQuery q = c().exec(QString::fromUtf8(sql));
      while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) {
          const QVariant v = q.value(i);
          values << (v.typeId() == QMetaType::QDateTime ? v.toDate().toString(Qt::ISODate)
                                                        : v.toString());
        }
        out << values.join('|');
      }
    }
    return out;
  }
};

}  // namespace tolvek::test
