// What a clerk may do to a document on its screen, and the edits themselves: the rights and lock
// gates of each operation, the group and product choices with their refusals, the deletion
// refusals, the date rules and the dispatch instructions of a sale.
#pragma once

#include <QDate>
#include <QString>

#include "data/Errors.h"
#include "documents/Document.h"

namespace tolvek {

class TDM;
struct ProductChoice;

namespace documents {

// The gated operations of the two document screens; the save has its own checks (checkSave).
enum class Operation {
  Show,           // showing the screen
  New,            // ButYeni
  Open,           // ButOku
  Delete,         // ButKaySil
  Rates,          // "Kur"
  GroupChoice,    // a line's group
  ProductChoice,  // a depot row's product
  CopyTotal,      // ButAktar
  Date,           // the document date
  ValueDate,      // the value date
  Account,        // the account search
  Kind,           // the kind chooser
  RateEdit,       // entering and leaving the rate boxes
  GridEnter,      // the focus rules of the two grids
  State,          // the state chooser
  Instruction,    // a sale's dispatch instruction
  Distribution,   // a sale's depot distribution
};

// Nothing when the operation may run; a spoken refusal ("Bu işlemi için yetkiniz yok !") or a
// silent one otherwise. Purchases read rights position 2, sales position 4; the closed period and
// the lock stop most operations, silently or with the message as the side's table says.
MaybeRefusal gate(DocumentSide side, Operation op, const TDM& dm, bool locked);

// A line as it is posted: its date never before the document's, so a delivery date can only lie
// ahead.
void postLine(const Document& d, DocumentLine& line);

// A line keeps its depot rows: they go first.
MaybeRefusal checkLineRemoval(const Document& d, int line);
// A sale's dispatched row ("E") keeps until its approval is taken back.
MaybeRefusal checkDepotRowRemoval(const Document& d, int row);

// Before the chooser opens on a line (-1: none): a line with depot rows keeps its group.
MaybeRefusal checkGroupChoice(const Document& d, int line);
// The chosen group into line `line` (an empty line, or the line being replaced), or into a new
// line when `line` is -1; refused when another line already has the group. Returns the line's
// index after sorting.
MaybeRefusal applyGroup(Document& d, int& line, const ProductChoice& choice);

// Before the chooser opens on depot row `row` (-1: a new row): a row with a product keeps it.
MaybeRefusal checkProductChoice(const Document& d, int row);
// A depot row of the chosen product under line `line`; refused when the line already has the
// product without a dispatch number. Returns the row's index after sorting.
MaybeRefusal addDepotRow(Document& d, int line, const ProductChoice& choice, int& row);

// The document date, and with it every line's and depot row's; the value date raised to it.
void redate(Document& d, const QDate& date);
// A sale's line date chosen in the grid: an earlier date than the document's is ignored. Returns
// whether it was taken.
bool setLineDate(Document& d, int line, const QDate& date);

// The current line's quantity becomes its depot total, as the box shows it (3 decimals), when
// there is one above 0.001. Returns whether it did.
bool copyDepotTotal(Document& d, int line);

// A sale's dispatch instruction `sira`, on every depot row that carries it, in every line: the
// row date, the dispatch date and the approval. Returns how many rows changed.
int setInstruction(Document& d, qint64 sira, const QDate& rowDate, const QDate& dispatch,
                   const QString& approval);

}  // namespace documents

}  // namespace tolvek
