// The settings of both windows and govnosets.ini: restoring at start-up,
// storing after every change.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "Unit1.h"
#include "Unit3.h"
#include "batch_settings.h"
#include "errors.h"
#include "message_boxes.h"
#include "text_conversion.h"

namespace slovomol {
namespace {

// Shown on every settings load when files_.KeepsFiles() is false; SaveSettings then writes nothing
// either.
const QString kSettingsNotKeptMessage =
    QStringLiteral("Настройки и свои синонимы не будут сохранены: не задана домашняя папка (HOME), "
                   "а в ней ~/.config/slovomol и ~/.local/share/slovomol");

// Selects an item, or none for -1; selecting runs syncountClick, clearing runs nothing.
void SelectSyncount(QButtonGroup& items, int item) {
  // A non-negative item is taken as the id of one of the group's buttons.
  if (item >= 0) {
    items.button(item)->setChecked(true);
    return;
  }
  if (QAbstractButton* checked = items.checkedButton()) {
    // An exclusive group keeps its checked button from being unchecked directly, so exclusivity is
    // lifted for this one call and set again at once.
    items.setExclusive(false);
    checked->setChecked(false);
    items.setExclusive(true);
  }
}

// The number the field holds while the user types, or 1 when it holds none.
long long CopiesTyped(const QSpinBox& gcopies) {
  // cleanText holds the typed digits before the spin box commits them, which value() would not yet
  // show; text that is no number, such as an empty field, fails the conversion.
  bool ok = false;
  const long long copies = gcopies.cleanText().toLongLong(&ok);
  return ok ? copies : kMinCopies;
}

}  // namespace

// Links RestoreSettings to the controls of both windows and gathers their state for StoreSettings;
// it holds references to the forms, so it lives only for one load or save.
class TForm3::SettingsBinding : public SettingsControls {
 public:
  explicit SettingsBinding(TForm3& form) : form_(form), main_(form.main_window_) {}

  void SetAdjcheck(bool checked) override { main_.Options().adjcheck.setChecked(checked); }
  void SetSynadj(bool checked) override { main_.Options().synadj.setChecked(checked); }
  void SetSynuser(bool checked) override { main_.Options().synuser.setChecked(checked); }
  void SetSyngverb(bool checked) override { main_.Options().syngverb.setChecked(checked); }
  void SetSyncount(int item) override {
    // syncountClick runs while the flag is raised, so TForm1 can tell a restored selection from
    // the user's.
    main_.SetRestoringSettings(true);
    SelectSyncount(main_.Options().syncount, item);
    main_.SetRestoringSettings(false);
  }
  void SetPath(const std::string& path) override { form_.Edit2_->setText(FromCp1251(path)); }
  void SetGcopies(long long copies) override { form_.gcopies_->setValue(static_cast<int>(copies)); }
  // gxml_ and gfiles_ are alternatives: false checks gfiles_ rather than unchecking gxml_.
  void SetGxml(bool checked) override { (checked ? form_.gxml_ : form_.gfiles_)->setChecked(true); }
  void SetDiff(bool checked) override { form_.diff_->setChecked(checked); }
  void SetDiffspin(int percent) override { form_.diffspin_->setValue(percent); }
  void SetKeepQuoted(bool checked) override { main_.SetKeepQuoted(checked); }

  StoredSettings Current() const {
    return StoredSettings{main_.Current(), ToCp1251(form_.Edit2_->text()), CopiesTyped(*form_.gcopies_),
                          form_.gxml_->isChecked(), form_.diff_->isChecked(), form_.diffspin_->value(),
                          main_.KeepQuoted()};
  }

 private:
  TForm3& form_;
  TForm1& main_;
};

void TForm3::LoadSettings() {
  // Cleared first, so that a save started by the setters' change handlers writes nothing until the
  // restore is done, and a half-restored state never reaches the file.
  settings_loaded_ = false;
  if (!files_.KeepsFiles()) ShowMessage(this, kSettingsNotKeptMessage);
  SettingsBinding binding(*this);
  RestoreSettings(IniFile::Load(SettingsPath()), binding);
  settings_loaded_ = true;
}

void TForm3::SaveSettings() {
  if (!settings_loaded_ || !files_.KeepsFiles()) return;
  const std::filesystem::path path = SettingsPath();
  try {
    // The folders may be missing if they could not be made at start-up.
    files_.CreateFolders();
    // Read again, so that lines edited by hand since the last save stay.
    IniFile file = IniFile::Load(path);
    StoreSettings(file, SettingsBinding(*this).Current());
    file.Save(path);
  } catch (const FileOpenError& error) {
    // The path goes into the message and the file error into the details, which RunHandler's error
    // box shows below the message.
    throw SlovomolError("Unable to write to " + path.string(), error.what());
  }
}

}  // namespace slovomol
