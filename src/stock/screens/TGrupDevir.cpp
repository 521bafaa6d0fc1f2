/*
 * Edits the stock opening balance of one group: its unit price, its total quantity and, per
 * product, the pieces typed by the clerk. OpeningLinesModel holds the lines and lets only the
 * pieces column be edited; each cell edit or reset of it refreshes the depot total in CToplam, and
 * only cell edits mark the screen changed. FormShow takes the group's opening fingerprint before
 * reading the lines, and ButKayClick passes that fingerprint to saveOpening and keeps the one it
 * returns, so a save made elsewhere in between is refused as ChangedElsewhere.
 */
#include "stock/screens/TGrupDevir.h"

#include <QAbstractTableModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "app/TDM.h"
#include "app/screens/Program.h"
#include "data/Format.h"
#include "data/Schema.h"
#include "ui/Fit.h"
#include "ui/Ui.h"
#include "ui/Widgets.h"

namespace tolvek {

// The product list: code and unit quantity as read, pieces typed by the clerk, their quantity.
class OpeningLinesModel : public QAbstractTableModel {
 public:
  // Column order matches the captions in headerData; Count is the number of columns.
  enum Column { DepKodu, BirimMik, MevAd, MevMik, Count };

  OpeningLinesModel(std::function<void(const QString&)> refuse, QObject* parent)
      : QAbstractTableModel(parent), refuse_(std::move(refuse)) {}

  // Writable access for the screen's additions; after changing lines_ this way the caller must
  // call changed() so views see it.
  std::vector<OpeningLine>& lines() { return lines_; }
  void reset(std::vector<OpeningLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
  }
  // A full reset stands in for row signals after lines_ was changed from outside the model.
  void changed() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : Count;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == MevAd) f |= Qt::ItemIsEditable;
    return f;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= Count) return {};
    if (role == Qt::TextAlignmentRole) {
      // Product codes align left, all numbers right.
      return int((index.column() == DepKodu ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    const OpeningLine& l = lines_[index.row()];
    // The editor starts from the same general text the cell shows.
    if (role == Qt::EditRole && index.column() == MevAd) return fmt::general(l.MevAd);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
      case DepKodu:
        return l.DepKodu;
      case BirimMik:
        return fmt::general(l.BirimMik);
      case MevAd:
        return fmt::general(l.MevAd);
      case MevMik:
        // The quantity is computed from the line, not stored, which is why an edit signals through
        // to this column.
        return fmt::general(l.MevMik());
      default:
        return {};
    }
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || index.column() != MevAd || role != Qt::EditRole) return false;
    try {
      // parseNumber throws ConversionError on text it cannot read as a number.
      lines_[index.row()].MevAd = fmt::parseNumber(value.toString());
    } catch (const ConversionError& e) {
      // The typed text is refused as a whole; the stored pieces stay.
      refuse_(e.text());
      return false;
    }
    // Covers the pieces cell and the computed quantity cell beside it, the two that change.
    emit dataChanged(this->index(index.row(), MevAd), this->index(index.row(), MevMik));
    return true;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    static const char* captions[] = {"Ürün Kodu", "Miktar/Ad", "Mevcut Adet", "Mevcut Miktar"};
    // Sections outside 0 to Count - 1 get no caption.
    return section >= 0 && section < Count ? QString::fromUtf8(captions[section]) : QVariant();
  }

 private:
  std::function<void(const QString&)> refuse_;
  std::vector<OpeningLine> lines_;
};

TGrupDevir::TGrupDevir(Program& program)
    : Screen(program, QStringLiteral("TGrupDevir"), QStringLiteral("Stok Devir")) {
  // Makes a named read-only line edit owned by the screen.
  auto readOnly = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
  };
  GrKodu = readOnly("GrKodu");
  GrTanim = readOnly("GrTanim");
  holdChars(GrKodu, schema::width(QStringLiteral("tlvku"), QStringLiteral("GrupKodu")));
  holdChars(GrTanim, schema::width(QStringLiteral("tlvku"), QStringLiteral("Tanim")));
  GFiyat = new NumberEdit(2, false, this);
  GFiyat->setObjectName(QStringLiteral("GFiyat"));
  GToplam = new NumberEdit(3, false, this);
  GToplam->setObjectName(QStringLiteral("GToplam"));
  CToplam = readOnly("CToplam");
  CToplam->setAlignment(Qt::AlignRight);
  // All three amount fields get the same width sample.
  for (QLineEdit* e :
       {static_cast<QLineEdit*>(GFiyat), static_cast<QLineEdit*>(GToplam), CToplam}) {
    holdText(e, amountSample(3));
  }

  // The model reports refused typing through this callback as an error message.
  model_ = new OpeningLinesModel([this](const QString& text) { ui_.message(caption::error, text); },
                                 this);
  DBGrid1 = readOnlyGrid(this, "DBGrid1", model_);
  // Only the pieces are typed; a double-click asks for another product.
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
  DBGrid1->verticalHeader()->hide();
  fitColumns(DBGrid1, -1,
             {nameSample(schema::width(QStringLiteral("tlvkp"), QStringLiteral("UrunKodu"))),
              amountSample(3, 6), amountSample(3, 6), amountSample(3, 9)},
             10);
  connect(DBGrid1, &QTableView::doubleClicked, this, &TGrupDevir::DBGrid1DblClick);
  // Both cell edits and full resets recompute the depot total shown in CToplam.
  connect(model_, &QAbstractItemModel::dataChanged, this, &TGrupDevir::showDepotTotal);
  connect(model_, &QAbstractItemModel::modelReset, this, &TGrupDevir::showDepotTotal);
  // Only the clerk's typing changes a row in place; loads reset the whole list.
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { markChanged(); });

  auto* aktar = namedButton(this, "But_Aktar", QStringLiteral("<--"));
  auto* save = namedButton(this, "ButKay", QStringLiteral("  Kaydet"));
  auto* close = namedButton(this, "BitBtn1", QStringLiteral("&Kapat"));
  connect(aktar, &QPushButton::clicked, this, &TGrupDevir::But_AktarClick);
  connect(save, &QPushButton::clicked, this, &TGrupDevir::ButKayClick);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Grup Kodu"), GrKodu);
  form->addRow(QStringLiteral("Grup Adı"), GrTanim);
  form->addRow(QStringLiteral("Birim Fiyat"), GFiyat);
  auto* quantity = new QHBoxLayout;
  quantity->addWidget(GToplam);
  quantity->addWidget(aktar);
  quantity->addWidget(CToplam);
  form->addRow(QStringLiteral("Devir Miktarı"), quantity);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
  fitWindow(this);
  // Edits in the price, the quantity and the grid mark the screen changed.
  watchChanges({GFiyat, GToplam, DBGrid1});
}

int TGrupDevir::open(const QString& group, const QString& name, double price, double quantity) {
  GrKodu->setText(group);
  GrTanim->setText(name);
  GFiyat->setValue(price);
  GToplam->setValue(quantity);
  return openModal();
}

bool TGrupDevir::FormShow() {
  BusyCursor busy(ui_);
  // Before the rows: a save that lands between the reads makes this screen's save a refusal.
  loaded_ = stock::openingFingerprint(dm_.connection(), GrKodu->text());
  model_->reset(stock::openingLines(dm_.connection(), GrKodu->text()));
  // Starts the cursor on the first row only when lines were read.
  if (model_->rowCount() > 0) DBGrid1->setCurrentIndex(model_->index(0, 0));
  return true;
}

// Drops the lines, which also recomputes CToplam for the empty list.
void TGrupDevir::FormClose() { model_->reset({}); }

// True when checkOpening finds nothing to refuse.
bool TGrupDevir::maySaveChanges() const { return !stock::checkOpening(dm_); }

const std::vector<OpeningLine>& TGrupDevir::lines() const { return model_->lines(); }

void TGrupDevir::showDepotTotal() {
  CToplam->setText(fmt::pattern(stock::openingDepotTotal(model_->lines()),
                                QStringLiteral("###,###,###,##0.000")));
}

void TGrupDevir::addProduct(const std::optional<ProductChoice>& chosen) {
  // On a refusal only the message is shown: the model is not reset and the screen is not marked
  // changed.
  if (auto refused = stock::addOpeningLine(model_->lines(), GrKodu->text(), chosen)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  model_->changed();
  // Puts the cursor on the pieces cell of the last row, ready for typing.
  DBGrid1->setCurrentIndex(model_->index(model_->rowCount() - 1, OpeningLinesModel::MevAd));
  markChanged();
}

// chooseProduct may answer with no product; addProduct hands that on to addOpeningLine.
void TGrupDevir::DBGrid1DblClick() { addProduct(program_.chooseProduct(GrKodu->text())); }

void TGrupDevir::But_AktarClick() {
  // Copies the depot total into the group quantity, which counts as a change.
  GToplam->setValue(stock::openingDepotTotal(model_->lines()));
  markChanged();
}

void TGrupDevir::ButKayClick() {
  // The same test maySaveChanges uses runs before anything is built.
  if (auto refused = stock::checkOpening(dm_)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  StockOpening o;
  o.group = GrKodu->text();
  // The opening date comes from the data module, not from this screen.
  o.date = dm_.openingDate;
  o.GFiyat = GFiyat->value();
  o.GToplam = GToplam->value();
  o.lines = model_->lines();
  if (auto refused = stock::checkOpeningValues(o)) {
    ui_.message(refused->caption, refused->text);
    return;
  }
  try {
    // On success loaded_ becomes the fingerprint of what was written, so a second save in a row
    // compares with this screen's own write.
    loaded_ = stock::saveOpening(dm_.connection(), o, loaded_);
  } catch (const ChangedElsewhere& e) {
    // loaded_ keeps its old value; only FormShow, on reopening, reads it anew.
    ui_.message(caption::warning, e.text());
    return;
  }
  markUnchanged();
  // The message differs when the opening leaves no rows written.
  ui_.message(caption::info,
              stock::openingWritesRows(o) ? stock::openingMsg::saved : stock::openingMsg::removed);
}

}  // namespace tolvek
