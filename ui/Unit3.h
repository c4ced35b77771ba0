// TForm3: the batch window. It exists from start-up on, hidden until
// "Многоклад..." shows it; it makes many variants of the main window's text
// with the main window's options, and restores and stores the settings of
// both windows in govnosets.ini.
//
// Lives on the user-interface thread; the main window, the dialogs and the
// program folder must outlive it.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>

#include "program_files.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace slovomol {

class FileDialogs;
class TForm1;

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  // The files name govnosets.ini.
  TForm3(TForm1& main_window, ProgramFiles files, FileDialogs& dialogs);

  // Restores the settings, then sets the hint of diffspin.
  void FormCreate();

  void LoadSettings();
  // Writes all eight keys from the controls of both windows, once every key
  // has been restored.
  void SaveSettings();
  bool SettingsLoaded() const { return settings_loaded_; }

  void gcopiesChange();
  void fopenClick();
  void FlatButton1Click();
  void FlatButton2Click();
  void stopClick();
  // Stops a run in progress at its next pause, as "Стоп" does; does nothing when none runs.
  void StopRun();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  class SettingsBinding;
  class RunHost;

  void BuildControls();
  void WireHandlers();
  void SaveSettingsHandler();
  void GcopiesTextChanged();
  void Run();
  void SetRunning(bool running);
  std::filesystem::path SettingsPath() const;

  TForm1& main_window_;
  ProgramFiles files_;
  FileDialogs& dialogs_;
  bool settings_loaded_ = false;
  bool stop_requested_ = false;

  QSpinBox* gcopies_ = nullptr;
  QString gcopies_stored_;  // the text of gcopies last stored
  QCheckBox* diff_ = nullptr;
  QSpinBox* diffspin_ = nullptr;
  QRadioButton* gfiles_ = nullptr;
  QRadioButton* gxml_ = nullptr;
  QLineEdit* Edit2_ = nullptr;  // base name: folder and file name without extension
  QPushButton* fopen_ = nullptr;
  QPushButton* FlatButton1_ = nullptr;
  QPushButton* FlatButton2_ = nullptr;
  QProgressBar* progress_ = nullptr;  // variants done out of N
  QPushButton* stop_ = nullptr;
};

}  // namespace slovomol
