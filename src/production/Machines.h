// The machines of production (tlvkb): a code of up to 3 characters, a name and a price per minute;
// the further columns are carried as they are.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/Errors.h"

namespace tolvek {

class Connection;

struct Machine {
  QString MakKodu;
  QString MakAdi;
  double MakFiyat = 0;  // per minute
  QString MakGir1{}, MakGir2{}, MakGir3{}, MakCik1{}, MakCik2{}, MakCik3{}, MakEkS{};
  double MakEkN = 0;
};

namespace production {

// Every machine, by code.
std::vector<Machine> machines(Connection& connection);
// The machine of exactly that code.
std::optional<Machine> findMachine(Connection& connection, const QString& code);
// A code of 1-3 characters without blanks at its ends, texts the columns hold, a price of 0 or
// more within what the column keeps to the cent.
MaybeRefusal checkMachine(const Machine& machine);
// A new machine: checkMachine, then refused when a machine of its code is stored already, so that
// a new row never overwrites another.
MaybeRefusal checkNewMachine(Connection& connection, const Machine& machine);
// Updates the machine of the code when it exists, inserts it otherwise, in one unit. Returns true
// for an insert.
bool saveMachine(Connection& connection, const Machine& machine);
// Deletes the machine of exactly that code, in one unit.
void removeMachine(Connection& connection, const QString& code);

}  // namespace production

}  // namespace tolvek
