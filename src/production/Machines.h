// The machines of production (tlvkb): a code of up to 3 characters, a name and a price per minute;
// the further columns are carried as they are.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "data/Errors.h"
#include "data/Fingerprint.h"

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
// Every machine's stored card by code, for saves to compare; read before the list, so that a
// change landing between the two reads makes a later save a refusal, never an overwrite.
std::map<QString, Fingerprint> machineFingerprints(Connection& connection);
// The machine of exactly that code.
std::optional<Machine> findMachine(Connection& connection, const QString& code);
// A code of 1-3 characters without blanks at its ends, texts the columns hold, a price of 0 or
// more within what the column keeps to the cent.
MaybeRefusal checkMachine(const Machine& machine);
// A new machine: checkMachine, then refused when a machine of its code is stored already, so that
// a new row never overwrites another.
MaybeRefusal checkNewMachine(Connection& connection, const Machine& machine);
// Updates the machine of the code when it exists, inserts it otherwise, in one unit. Given what
// the screen read of the code (`loaded`; no rows for a new machine), refused with
// ChangedElsewhere when the stored card is no longer that, nothing written. Answers the
// fingerprint of what was written.
Fingerprint saveMachine(Connection& connection, const Machine& machine,
                        std::optional<Fingerprint> loaded = std::nullopt);
// Deletes the machine of exactly that code, in one unit; refused as saveMachine is.
void removeMachine(Connection& connection, const QString& code,
                   std::optional<Fingerprint> loaded = std::nullopt);

}  // namespace production

}  // namespace tolvek
