// The toolkit's own dialogs in Turkish: its translations, and the words they leave in English.
#pragma once

class QFileDialog;

namespace tolvek {

// Installs the toolkit's Turkish translations (qtbase_tr) and our words for the texts they lack;
// false when qtbase_tr could not be loaded.
bool installQtTurkish();

// Makes `dialog` the toolkit's own file dialog (a desktop's may speak another language) with
// its labels, buttons and file columns in Turkish.
void makeTurkish(QFileDialog& dialog);

}  // namespace tolvek
