#include "cli/PostInput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include "cli/PostKinds.h"
#include "data/StoredText.h"

namespace tolvek::cli {

namespace {

// A walk over JSON text that the reader has accepted already, so it meets no syntax errors; it
// only compares the keys of each object.
class KeyWalk {
 public:
  explicit KeyWalk(const QByteArray& text) : p_(text.constData()), end_(p_ + text.size()) {}

  QStringList objects() {
    QStringList out;
    space();
    if (at('{')) {
      QString first;
      object({}, first);
      out << first;
    } else if (at('[')) {
      ++p_;
      space();
      while (p_ < end_ && !at(']')) {
        QString first;
        value({}, {}, first);
        out << first;
        space();
        if (at(',')) ++p_;
        space();
      }
    }
    return out;
  }

 private:
  bool at(char c) const { return p_ < end_ && *p_ == c; }

  void space() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }

  QString string() {
    const char* start = ++p_;
    bool escaped = false;
    while (p_ < end_ && *p_ != '"') {
      if (*p_ == '\\') {
        escaped = true;
        ++p_;
      }
      ++p_;
    }
    const QByteArray raw(start, p_ - start);
    ++p_;
    if (!escaped) return QString::fromUtf8(raw);
    // "\u0041" and "A" are one key: the reader decodes the escapes.
    return QJsonDocument::fromJson("[\"" + raw + "\"]").array().at(0).toString();
  }

  // A value of the field `name` at `place`: the items of a list are at places of their own.
  void value(const QString& place, const QString& name, QString& first) {
    space();
    if (at('{')) {
      object(place, first);
    } else if (at('[')) {
      array(place, name, first);
    } else if (at('"')) {
      string();
    } else {
      while (p_ < end_ && !at(',') && !at(']') && !at('}') && *p_ != ' ' && *p_ != '\t' &&
             *p_ != '\n' && *p_ != '\r') {
        ++p_;
      }
    }
  }

  void array(const QString& place, const QString& name, QString& first) {
    ++p_;
    space();
    for (std::size_t i = 0; p_ < end_ && !at(']'); ++i) {
      value(joinPlaces(place, itemPlace(name, i)), name, first);
      space();
      if (at(',')) ++p_;
      space();
    }
    ++p_;
  }

  void object(const QString& place, QString& first) {
    ++p_;
    QSet<QString> keys;
    space();
    while (p_ < end_ && !at('}')) {
      const QString key = string();
      if (keys.contains(key) && first.isEmpty()) {
        first = joinPlaces(place, QStringLiteral("\"%1\" alanı iki kez verilmiş.").arg(key));
      }
      keys.insert(key);
      space();
      ++p_;  // the ':' after the key
      value(place, key, first);
      space();
      if (at(',')) ++p_;
      space();
    }
    ++p_;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

QStringList repeatedKeys(const QByteArray& text) { return KeyWalk(text).objects(); }

}  // namespace tolvek::cli
