// Sizes from content: edits, labels and grid columns as wide as the widest text they hold, and a
// window's default size from what its layout then asks for, so that nothing a clerk reads or
// types is cut off when a screen first opens.
#pragma once

#include <QStringList>
#include <QTableView>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;

namespace tolvek {

// Samples of the widest text a field holds, measured in the field's own font.
// A name or code of `chars` capitals, the Turkish alphabet over and over: names are mostly
// written in capitals, so the average capital is what such a field must make room for.
QString nameSample(int chars);
// An amount with `decimals` decimals and `digits` integer digits, e.g. "999.999.999.999,99".
QString amountSample(int decimals, int digits = 12);
// A short date.
QString dateSample();

// Widens a line edit so that `chars` name characters show whole; 0 takes its maximum length.
void holdChars(QLineEdit* edit, int chars = 0);
// Widens a line edit, a label or a list so that `sample` shows whole.
void holdText(QLineEdit* edit, const QString& sample);
void holdText(QLabel* label, const QString& sample);
void holdText(QListView* list, const QString& sample);

// A read-only grid whose columns follow their content: every column is as wide as its header and
// its widest cell, and one column, the name or explanation, takes the width left over. Its size
// hint is the width at which every column shows whole.
class FittedGrid : public QTableView {
  Q_OBJECT
 public:
  explicit FittedGrid(QWidget* parent = nullptr);

  // `stretch`: the column that takes the spare width (-1: none). `widest`: per column, the widest
  // text it is expected to hold (a name of 40 capitals, the largest amount), which sets the
  // default width before any row is there; an empty entry counts the header only. `rows`: the
  // lines the default height shows.
  void fit(int stretch, const QStringList& widest = {}, int rows = 10);

  void setModel(QAbstractItemModel* model) override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refit();
  void spread();
  int cellWidth(const QString& text) const;

  bool fitted_ = false;
  int stretch_ = -1;
  QStringList widest_;
  int rows_ = 10;
  std::vector<int> natural_;  // per column: its header's and its rows' width
};

// Gives a column the spare width of a grid made by readOnlyGrid; see FittedGrid::fit.
void fitColumns(QTableView* grid, int stretch, const QStringList& widest = {}, int rows = 10);

// Gives a window its default size: what its layout asks for once its fields hold their widest
// text.
void fitWindow(QWidget* window);

}  // namespace tolvek
