// post: cards and documents as JSON, posted as their screens post them.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "cli/Commands.h"
#include "cli/PostInput.h"
#include "cli/PostKinds.h"

namespace tolvek::cli {

namespace {

// The parser's complaint in the clerk's language.
QString jsonProblem(const QJsonParseError& e) {
  switch (e.error) {
    case QJsonParseError::UnterminatedObject:
      return QStringLiteral("nesne kapanmamış (\"}\" eksik)");
    case QJsonParseError::MissingNameSeparator:
      return QStringLiteral("alan adından sonra \":\" eksik");
    case QJsonParseError::UnterminatedArray:
      return QStringLiteral("liste kapanmamış (\"]\" eksik)");
    case QJsonParseError::MissingValueSeparator:
      return QStringLiteral("değerler arasında \",\" eksik");
    case QJsonParseError::IllegalValue:
      return QStringLiteral("geçersiz değer");
    case QJsonParseError::TerminationByNumber:
      return QStringLiteral("metin bir sayının ortasında bitiyor");
    case QJsonParseError::IllegalNumber:
      return QStringLiteral("geçersiz sayı");
    case QJsonParseError::IllegalEscapeSequence:
      return QStringLiteral("geçersiz kaçış dizisi (\\)");
    case QJsonParseError::IllegalUTF8String:
      return QStringLiteral("geçersiz UTF-8 karakteri");
    case QJsonParseError::UnterminatedString:
      return QStringLiteral("tırnak kapanmamış");
    case QJsonParseError::MissingObject:
      return QStringLiteral("nesne bekleniyordu");
    case QJsonParseError::DeepNesting:
      return QStringLiteral("çok derin iç içe yapı");
    case QJsonParseError::DocumentTooLarge:
      return QStringLiteral("metin çok büyük");
    case QJsonParseError::GarbageAtEnd:
      return QStringLiteral("nesneden sonra fazla metin");
    default:
      return QStringLiteral("JSON okunamadı");
  }
}

// One posted object as read, and the refusal of a key it gives twice (empty when none).
struct Input {
  QJsonObject object;
  QString repeated;
};

// The objects of one JSON text that the reader accepted.
void take(const QJsonDocument& doc, const QByteArray& text, QList<Input>& out) {
  QStringList repeated = repeatedKeys(text);
  if (doc.isObject()) {
    out << Input{doc.object(), repeated.value(0)};
    return;
  }
  const QJsonArray all = doc.array();
  // Only a text the walk does not follow (none the reader takes, so far) leaves it short.
  if (repeated.size() != all.size()) repeated.clear();
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (!all[i].isObject())
      throw UsageError(QStringLiteral("Dizideki her öğe bir JSON nesnesi olmalı."));
    out << Input{all[i].toObject(), repeated.value(i)};
  }
}

// One object, an array of objects, or one object per line.
QList<Input> readObjects(const QByteArray& text) {
  QList<Input> out;
  QJsonParseError error;
  const QJsonDocument whole = QJsonDocument::fromJson(text, &error);
  if (error.error == QJsonParseError::NoError) {
    take(whole, text, out);
    return out;
  }
  int lineNo = 0;
  for (const QByteArray& line : text.split('\n')) {
    ++lineNo;
    if (line.trimmed().isEmpty()) continue;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
      throw UsageError(QStringLiteral("Satır %1 bir JSON nesnesi değil: %2")
                           .arg(lineNo)
                           .arg(jsonProblem(error)));
    }
    take(doc, line, out);
  }
  return out;
}

}  // namespace

int post(const Options& o, Io io) {
  o.allowOnly({});
  if (o.words().size() > 1) throw UsageError(QStringLiteral("post tek bir dosya alır."));
  const QString source = o.words().value(0, QStringLiteral("-"));
  QByteArray text;
  if (source == QLatin1String("-")) {
    text = io.in.readAll().toUtf8();
  } else {
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
      throw UsageError(QStringLiteral("Dosya okunamadı: %1").arg(source));
    }
    text = f.readAll();
  }
  const QList<Input> objects = readObjects(text);
  const auto dm = openWritingSession(o.connection(), io);
  PostRun run(*dm);
  {
    QStringList codes;
    for (const Input& input : objects) codes << accountCodes(input.object);
    run.readAccounts(codes);
  }
  for (int i = 0; i < objects.size(); ++i) {
    const QJsonValue kindValue = objects[i].object.value(QStringLiteral("kind"));
    const QString kind = kindValue.toString();
    auto refuse = [&](const QString& text) {
      if (kindValue.isString()) {
        io.err << QStringLiteral("%1. nesne (%2): %3\n").arg(i + 1).arg(kind, text);
      } else {
        io.err << QStringLiteral("%1. nesne: %2\n").arg(i + 1).arg(text);
      }
      return Refused;
    };
    if (!kindValue.isString() && !kindValue.isUndefined()) {
      return refuse(QStringLiteral("\"kind\" alanı metin olmalı."));
    }
    const auto fn = postKind(kind);
    if (!fn) return refuse(QStringLiteral("Bilinmeyen kayıt türü \"%1\"").arg(kind));
    if (!objects[i].repeated.isEmpty()) return refuse(objects[i].repeated);
    try {
      const Posted p = (*fn)(run, Fields(objects[i].object));
      if (p.refusal) return refuse(p.refusal->text);
      io.out << kind << ' ' << p.key << '\n';
      io.out.flush();
    } catch (const DbError& e) {
      // A lost or refused connection is no verdict on the object: exit 2, as for any connection
      // failure, after saying which object it hit and what became of it.
      if (!e.lostConnection() && !e.notConnected()) return refuse(e.text());
      refuse(e.text());
      return UsageOrConnection;
    } catch (const Failure& e) {
      return refuse(e.text());
    }
  }
  return Done;
}

}  // namespace tolvek::cli
