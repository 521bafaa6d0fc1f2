// The stock catalogue's cards: product groups and their products, their rules, the chooser's
// lists and the deletion of codes no movement uses.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/Errors.h"
#include "data/Fingerprint.h"
#include "stock/Stock.h"

namespace tolvek {

class Connection;
class TDM;

namespace stock {

// A column of a card, with the member that holds it and the label the clerk knows it by. One
// table per card serves the reads, the writes, the checks and post's fields.
template <typename Card>
struct CardColumn {
  const char* column;
  const char* label;
  QString Card::*text = nullptr;
  int Card::*integer = nullptr;
  double Card::*number = nullptr;
  bool capitals = false;  // typed as a code, in Turkish capitals
};

// The tlvku columns in table order.
const std::vector<CardColumn<Group>>& groupColumns();
// The tlvkp columns a product card fills (Ek1 is always written empty).
const std::vector<CardColumn<Product>>& productColumns();

inline constexpr int kShortestGroupCode = 5;
inline constexpr int kProductCodeLength = 5;
// The largest dimension, length or rate the card's integer fields take: three dimensions
// multiplied stay well inside 64 bits.
inline constexpr int kLargestWhole = 999999;

// A refusal of a card's save and the column whose field the clerk is sent back to.
struct CardRefusal {
  QString column;
  // Silent for a short code or an empty name: the card only puts the cursor there; post prints
  // the text.
  Refusal refusal;
};

// "Yeni Grup" and "Yeni Ürün": the period lock, then position 6 of the rights at least '2'.
MaybeRefusal checkCardEdit(const TDM& dm);

// A group code of at least 5 characters and a name, texts the columns hold, integers and the
// price in range.
std::optional<CardRefusal> checkGroup(const Group& group);
// The group of that code.
std::optional<Group> findGroup(Connection& connection, const QString& code);
// The stored card of the group code (no rows for a code not on file), for a save to compare.
Fingerprint groupFingerprint(Connection& connection, const QString& code);
// Updates the group when its code exists, inserts it otherwise, in one unit; the price is stored
// to the cent. Returns true for an insert. Given what the card screen read of the code
// (`loaded`), refused with ChangedElsewhere when the stored card is no longer that, nothing
// written.
bool saveGroup(Connection& connection, const Group& group,
               std::optional<Fingerprint> loaded = std::nullopt);
// "Tüm Kdv ler": every group gets the rate, when it is above 0.
void setEveryGroupVat(Connection& connection, int kdv);

// How much of the group's unit one millimetre of a product's length is: parquet (P) width ×
// pieces in m², timber (K) thickness × width × pieces in m³; 0 for other kinds.
double unitFactor(const Group& group);
// The unit quantity as stored: 10 significant digits, then 8 decimals.
double storedUnitQuantity(double quantity);

// A product code of exactly 5 characters and a name, texts the columns hold, the length and unit
// quantity in range.
std::optional<CardRefusal> checkProduct(const Product& product);
// The product whose group and product codes are exactly those given, letter case and trailing
// blanks included.
std::optional<Product> findProduct(Connection& connection, const QString& group,
                                   const QString& code);
// The stored card of the product (no rows for one not on file), for a save to compare.
Fingerprint productFingerprint(Connection& connection, const QString& group, const QString& code);
// Updates the product when it exists, inserts it otherwise, in one unit. Returns true for an
// insert. Refused as saveGroup is when `loaded` is given.
bool saveProduct(Connection& connection, const Product& product,
                 std::optional<Fingerprint> loaded = std::nullopt);

// The chooser's groups by code: only the group `filter` when it has at least 2 characters.
std::vector<Group> groups(Connection& connection, const QString& filter = {});
// A group's products by code.
std::vector<Product> products(Connection& connection, const QString& group);

// Why the group may not be deleted: no code, or group movements that use it.
MaybeRefusal checkGroupDelete(Connection& connection, const QString& code);
// Deletes the group when nothing refuses it in the same unit; its products and depot rows stay.
MaybeRefusal removeGroup(Connection& connection, const QString& code);
// Why the product may not be deleted: no code, or depot movements that use it.
MaybeRefusal checkProductDelete(Connection& connection, const QString& group, const QString& code);
// Deletes the product when nothing refuses it in the same unit.
MaybeRefusal removeProduct(Connection& connection, const QString& group, const QString& code);

}  // namespace stock
}  // namespace tolvek
