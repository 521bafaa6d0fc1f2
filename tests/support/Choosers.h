// The shared choosers answered as the clerk answers them: the product chooser, the date picker and
// the state chooser, each for its next opening.
#pragma once

#include <QDate>
#include <QTableView>

#include "app/screens/TBrDateForm.h"
#include "documents/screens/TEvIslem.h"
#include "stock/screens/CatalogueLists.h"
#include "stock/screens/TUrunBilgi.h"
#include "support/Shell.h"
#include "ui/Widgets.h"

namespace tolvek::test {

// A group and, when given, one of its products.
inline void answerProductChooser(Shell& shell, const QString& group, const QString& product = {}) {
  TUrunBilgi* w = shell.program->urunBilgi;
  shell.ui.onExec("TUrunBilgi", [w, group, product](QDialog*) {
    w->Edit1->setText(group);
    const auto& rows = w->lists->productRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      if (rows[i].UrunKodu == product) {
        w->lists->DBGrid2->setCurrentIndex(w->lists->DBGrid2->model()->index(i, 0));
      }
    }
    w->But_OkClick();
  });
}

inline void answerDatePicker(Shell& shell, const QDate& date) {
  shell.ui.onExec("TBrDateForm", [date](QDialog* dialog) {
    static_cast<TBrDateForm*>(dialog)->setDate(date);
    dialog->accept();
  });
}

// The state of that index: "0", "1", "2", "X".
inline void answerStateChooser(Shell& shell, int index) {
  shell.ui.onExec("TEvIslem", [index](QDialog* dialog) {
    static_cast<TEvIslem*>(dialog)->EvIsTip->setItemIndex(index);
    dialog->accept();
  });
}

}  // namespace tolvek::test
