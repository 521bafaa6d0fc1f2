// What post's JSON reader does not say: a key given twice in one object.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace tolvek::cli {

// For each object of `text` (one object, or an array of them, already read as valid JSON), in
// their order: the refusal of the first key it gives twice, at any depth, naming the key and its
// place ("3. satır, \"Miktar\" alanı iki kez verilmiş."); empty for an object without one. The
// reader keeps only the last of such keys, so the first would be dropped without a word.
QStringList repeatedKeys(const QByteArray& text);

}  // namespace tolvek::cli
