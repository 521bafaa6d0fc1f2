// post kind machine: a machine of production, updated or inserted by its code.
#include "cli/PostKinds.h"
#include "data/TurkishText.h"
#include "production/Machines.h"

namespace tolvek::cli {

Posted postMachine(PostRun& run, const Fields& f) {
  f.allowOnly({"MakKodu", "MakAdi", "MakFiyat", "MakGir1", "MakGir2", "MakGir3", "MakCik1",
               "MakCik2", "MakCik3", "MakEkS", "MakEkN"});
  Connection& c = run.dm.connection();
  // Codes are typed in Turkish capitals, as the machine list turns every key typed.
  const QString code = turkishCodeUpper(f.text(QStringLiteral("MakKodu")));
  Machine m = production::findMachine(c, code).value_or(Machine{});
  m.MakKodu = code;
  m.MakAdi = f.text(QStringLiteral("MakAdi"), m.MakAdi);
  m.MakFiyat = f.number(QStringLiteral("MakFiyat"), m.MakFiyat);
  QString Machine::*texts[] = {&Machine::MakGir1, &Machine::MakGir2, &Machine::MakGir3,
                               &Machine::MakCik1, &Machine::MakCik2, &Machine::MakCik3,
                               &Machine::MakEkS};
  const char* names[] = {"MakGir1", "MakGir2", "MakGir3", "MakCik1",
                         "MakCik2", "MakCik3", "MakEkS"};
  for (int i = 0; i < 7; ++i) m.*texts[i] = f.text(QLatin1String(names[i]), m.*texts[i]);
  m.MakEkN = f.number(QStringLiteral("MakEkN"), m.MakEkN);
  if (auto refused = production::checkMachine(m)) return {{}, refused};
  production::saveMachine(c, m);
  return {code, std::nullopt};
}

}  // namespace tolvek::cli
