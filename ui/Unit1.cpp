/*
 * Builds and runs the main window. The constructor creates controls at fixed design rectangles,
 * registers them with layout_, which places them on each resize by their anchors, and wires each
 * button, option and editor signal to a handler. A rewrite trims the source in rich1_, runs a
 * Rewriter made by MakeRewriter, and shows the assembled result in rich2_; during the rewrite the
 * layout and statistics of both editors are held. Option changes leave through the OptionsChanged
 * signal. Choosing the huge dictionary starts a background load whose outcome returns through
 * HugeDictionaryLoaded. closing_ and rewriting_ are flags shared by handlers: one stops a running
 * rewrite, the other refuses a second one.
 */
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>

#include "RichEditEx.h"
#include "atomic_file.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "cp1251.h"
#include "easter_egg.h"
#include "editor_statistics.h"
#include "file_drop.h"
#include "huge_dictionary_load.h"
#include "intensifiers.h"
#include "message_boxes.h"
#include "nonsense_report.h"
#include "radio_group_focus.h"
#include "result_assembly.h"
#include "rewriter.h"
#include "rtf_writer.h"
#include "shingles.h"
#include "synonym_menu.h"
#include "source_file.h"
#include "spintax.h"
#include "text_conversion.h"
#include "text_counts.h"
#include "ui_style.h"
#include "user_texts.h"
#include "window_placement.h"

namespace slovomol {
namespace {

// The size of the window at which every design rectangle below is given.
const QSize kDesignSize(772, 571);
const QString kSpacesHint = QStringLiteral("В скобках количество без пробелов");
const QString kShingleHint = QStringLiteral("Уникальность по шинглам, длина шингла = 3 слова");

template <typename Control>
Control* Make(QWidget* parent, const char* name, const QString& text = QString()) {
  // Each control is created as a child of `parent`, so Qt deletes it with the window. The object
  // name lets findChild find it later.
  auto* control = new Control(text, parent);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  QLabel* label = Make<QLabel>(parent, name, text);
  label->setGeometry(geometry);
  label->setAlignment(alignment);
  return label;
}

void SetBold(QWidget* control) {
  QFont font = control->font();
  font.setBold(true);
  control->setFont(font);
}

void SetHint(QWidget* control, const QString& hint) {
  control->setToolTip(hint);
  control->setToolTipDuration(kHintHidePauseMs);
}

// Shows a window without making it modal, centred on the main window when it
// was hidden, and brings it to the front.
void ShowAndRaise(QWidget* window, const QWidget* main_window) {
  // Null while AttachWindows has not given this window.
  if (window == nullptr) return;
  const bool was_hidden = !window->isVisible();
  if (was_hidden) CentreOn(window, main_window);
  window->show();
  // Centring before show places the window at once; the frame size is only known after show, so it
  // is centred again.
  if (was_hidden) CentreOn(window, main_window);  // again, now that its frame is known
  window->raise();
  window->activateWindow();
}

// Going through UTF-16 keeps non-Latin file names whole in the std::filesystem path.
std::filesystem::path PathOf(const QString& file) { return std::filesystem::path(file.toStdU16String()); }

// Names the package that installs the huge dictionary and the folder where
// the file can be put by hand.
QString HugeDictionaryMissingMessage(const ProgramFiles& files) {
  // With no data folder, the first of the huge dictionary folders is named; front() needs that
  // list to be non-empty.
  const std::filesystem::path folder = files.data_folder.empty() ? files.huge_dictionary_folders.front()
                                                                 : files.data_folder;
  return QString::fromUtf8(kNoHugeDictionaryMessage) +
         QStringLiteral("\r\nУстановите пакет slovomol-huge-dictionary или положите bigfuckdic.txt в папку ") +
         QString::fromStdU16String(folder.u16string());
}

// Resets a flag when the handler ends, however it ends.
class FlagGuard {
 public:
  // Setting the flag on construction and clearing it in the destructor also covers returns and
  // exceptions.
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TForm1::TForm1(ProgramFiles files, FileDialogs& dialogs)
    : files_(std::move(files)),
      dialogs_(dialogs),
      layout_(kDesignSize),
      dictionary_(lists_.synadj, lists_.syngverbs, files_) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kApplicationTitle);
  setFont(WindowFont());
  setStyleSheet(FlatControlsStyleSheet());
  resize(kDesignSize);
  setMinimumSize(kMinimumClientSize);
  // BuildLayout must come before report_ and WireHandlers, because both use the controls it
  // creates.
  BuildLayout();
  report_ = std::make_unique<NonsenseReport>(FlatButton4_, ReportEndpoint(files_));
  huge_load_ = new HugeDictionaryLoad(this);
  WireHandlers();
}

TForm1::~TForm1() = default;

void TForm1::BuildLayout() {
  layout_.Add(Make<QLabel>(this, "Label1", QStringLiteral("Оригинал:")), QRect(8, 8, 52, 13));
  layout_.Add(Make<QLabel>(this, "Label3", QStringLiteral("Жалкое подобие читаемого текста:")), QRect(8, 216, 182, 13));
  // EasterEgg later finds this label by its object name "Label4", so the name must stay.
  QLabel* Label4 = Make<QLabel>(this, "Label4", QStringLiteral("Тинник © 2026"));
  SetBold(Label4);
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout_.Add(Label4, QRect(655, 8, 108, 13), kTop | kRight);
  Label2_ = Make<QLabel>(this, "Label2", QStringLiteral("Клепаем-с!"));
  SetBold(Label2_);
  Label2_->setAlignment(Qt::AlignCenter);
  // Label2_ is the busy notice, shown during a rewrite or a huge dictionary load.
  Label2_->hide();
  layout_.Add(Label2_, QRect(667, 547, 103, 13), kRight | kBottom);

  rich1_ = new TRichEditEx(this);
  rich1_->setObjectName(QStringLiteral("rich1"));
  layout_.Add(rich1_, QRect(8, 24, 757, 169), kLeft | kTop | kRight);
  FlatButton1_ = Make<QPushButton>(this, "FlatButton1", QStringLiteral("Наклепать!"));
  layout_.Add(FlatButton1_, QRect(667, 422, 97, 25), kRight | kBottom);
  rich2_ = new TRichEditEx(this);
  rich2_->setObjectName(QStringLiteral("rich2"));
  layout_.Add(rich2_, QRect(8, 232, 757, 174), kLeft | kTop | kRight | kBottom);
  FlatButton2_ = Make<QPushButton>(this, "FlatButton2", QStringLiteral("Грузануть файл оригинала"));
  layout_.Add(FlatButton2_, QRect(435, 200, 161, 25), kTop | kRight);
  FlatButton3_ = Make<QPushButton>(this, "FlatButton3", QStringLiteral("Слить результат в файл"));
  layout_.Add(FlatButton3_, QRect(603, 200, 161, 25), kTop | kRight);
  FlatButton4_ = Make<QPushButton>(this, "FlatButton4", QStringLiteral("Бред!"));
  layout_.Add(FlatButton4_, QRect(667, 518, 97, 25), kRight | kBottom);

  syncount_ = Make<QGroupBox>(this, "syncount", QStringLiteral("Синонимы"));
  syncountItems_ = new QButtonGroup(syncount_);
  const QString items[] = {QStringLiteral("Мало вариантов"), QStringLiteral("Много вариантов"),
                           QStringLiteral("ГОВНОСЛОВАРЬ")};
  // Button ids 0 to 2 are what checkedId returns, and Current passes that id on as the synonym
  // mode.
  for (int item = 0; item < 3; ++item) {
    auto* button = new QRadioButton(items[item], syncount_);
    button->setObjectName(QStringLiteral("syncount%1").arg(item));
    button->setGeometry(8, 22 + item * 40, 115, 17);
    syncountItems_->addButton(button, item);
  }
  // Mode 0 is the starting selection.
  syncountItems_->button(0)->setChecked(true);
  layout_.Add(syncount_, QRect(312, 417, 129, 144), kLeft | kBottom);

  FlatButton5_ = Make<QPushButton>(this, "FlatButton5", QStringLiteral("Многоклад..."));
  layout_.Add(FlatButton5_, QRect(667, 454, 97, 25), kRight | kBottom);
  BuildStatistics();
  BuildOptionBoxes();
  FlatButton6_ = Make<QPushButton>(this, "FlatButton6", QStringLiteral("Свои синонимы"));
  layout_.Add(FlatButton6_, QRect(667, 486, 97, 25), kRight | kBottom);
}

void TForm1::BuildStatistics() {
  auto* box = Make<QGroupBox>(this, "GroupBox1", QStringLiteral("Статы"));
  // 8 pixels wider than designed, into the gap before the buttons, so that
  // two counts of seven digits each fit on one line side by side.
  layout_.Add(box, QRect(448, 417, 217, 145), kLeft | kBottom);
  // The headings sit on the box's top edge, painting its line out beneath them.
  for (QLabel* heading : {MakeLabel(box, "Label5", QStringLiteral("Оригинал"), QRect(64, 0, 49, 13)),
                          MakeLabel(box, "Label6", QStringLiteral("Результат"), QRect(136, 2, 52, 13))}) {
    QFont font = heading->font();
    font.setUnderline(true);
    heading->setFont(font);
    heading->setAutoFillBackground(true);
  }
  SetHint(MakeLabel(box, "Label7", QStringLiteral("Симв."), QRect(8, 32, 30, 13)), kSpacesHint);
  MakeLabel(box, "Label8", QStringLiteral("Слов"), QRect(8, 72, 25, 13));
  SetHint(MakeLabel(box, "Label9", QStringLiteral("Схожесть"), QRect(8, 112, 49, 13)), kShingleHint);
  // The character columns reach from the row heading to the box's edge, so
  // that "9999999 (9999999)" fits on one line in each.
  ltro_ = MakeLabel(box, "ltro", QStringLiteral("0 (0)"), QRect(38, 32, 88, 13), Qt::AlignCenter);
  wordo_ = MakeLabel(box, "wordo", QStringLiteral("0"), QRect(56, 72, 73, 13), Qt::AlignCenter);
  ltrr_ = MakeLabel(box, "ltrr", QStringLiteral("0 (0)"), QRect(126, 32, 88, 13), Qt::AlignCenter);
  wordr_ = MakeLabel(box, "wordr", QStringLiteral("0"), QRect(128, 72, 73, 13), Qt::AlignCenter);
  diff_ = MakeLabel(box, "diff", QStringLiteral("?"), QRect(80, 112, 97, 13), Qt::AlignCenter);
  SetHint(ltro_, kSpacesHint);
  SetHint(ltrr_, kSpacesHint);
  SetHint(diff_, kShingleHint);
  // Either editor's statistics call RefreshSimilarity when they update, so the similarity follows
  // both texts.
  source_statistics_ = new EditorStatistics(*rich1_, *ltro_, *wordo_, [this] { RefreshSimilarity(); });
  result_statistics_ = new EditorStatistics(*rich2_, *ltrr_, *wordr_, [this] { RefreshSimilarity(); });
}

void TForm1::BuildOptionBoxes() {
  auto* box = Make<QGroupBox>(this, "GroupBox2", QStringLiteral("Как будем клепать?"));
  layout_.Add(box, QRect(8, 417, 297, 145), kLeft | kBottom);
  Label12_ = MakeLabel(box, "Label12", QStringLiteral("Синонимайз"), QRect(8, 48, 63, 13));
  auto check = [box](const char* name, const QString& text, QRect geometry, bool checked) {
    QCheckBox* check_box = Make<QCheckBox>(box, name, text);
    check_box->setGeometry(geometry);
    check_box->setChecked(checked);
    return check_box;
  };
  adjcheck_ = check("adjcheck", QStringLiteral("Добавление наречий к прилагательным"), QRect(16, 24, 249, 17), false);
  synadj_ = check("synadj", QStringLiteral("прилагательных и наречий + немного сущ. :-)"), QRect(16, 70, 265, 17), true);
  syngverb_ = check("syngverb", QStringLiteral("глаголов (ахтунг, с ними реально говноконтент!)"), QRect(16, 92, 265, 17),
                    false);
  synuser_ = check("synuser", QStringLiteral("пользовательский словарь"), QRect(16, 116, 185, 17), false);
  // This label covers the option area and is raised above the check boxes, so while shown it hides
  // them.
  govno_ = MakeLabel(box, "govno", QString(), QRect(8, 24, 281, 113), Qt::AlignHCenter | Qt::AlignTop);
  govno_->setFont(BannerFont());
  govno_->setStyleSheet(QStringLiteral("color: rgb(249, 0, 0); background: palette(button);"));
  govno_->setAutoFillBackground(true);
  govno_->hide();
  govno_->raise();
}

void TForm1::WireHandlers() {
  connect(FlatButton1_, &QPushButton::clicked, this, &TForm1::FlatButton1Click);
  connect(FlatButton2_, &QPushButton::clicked, this, &TForm1::FlatButton2Click);
  connect(FlatButton3_, &QPushButton::clicked, this, &TForm1::FlatButton3Click);
  connect(FlatButton4_, &QPushButton::clicked, this, &TForm1::FlatButton4Click);
  connect(FlatButton5_, &QPushButton::clicked, this, &TForm1::FlatButton5Click);
  connect(FlatButton6_, &QPushButton::clicked, this, &TForm1::FlatButton6Click);
  // All four options share one handler, which only announces OptionsChanged.
  for (QCheckBox* option : {adjcheck_, synadj_, syngverb_, synuser_}) {
    connect(option, &QCheckBox::toggled, this, &TForm1::adjcheckClick);
  }
  // idToggled fires for both the unchecked and the newly checked button; filtering on `checked`
  // runs the handler once per switch.
  connect(syncountItems_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) syncountClick();
  });
  connect(rich1_, &QTextEdit::textChanged, this, &TForm1::rich1Change);
  new FileDrop(rich1_, [this](const QString& file) { RunHandler(this, [&] { LoadSource(file); }); });
  new EasterEgg(this, findChild<QLabel*>(QStringLiteral("Label4")), random_, SystemSeedClock());
  connect(rich2_, &QTextEdit::textChanged, this, &TForm1::rich2Change);
  auto* synonym_menu = new SynonymMenu(
      *rich2_,
      [this](std::string_view word, std::string_view source, std::string_view line) {
        // The source word is checked when there is one, else the word itself; a protected word
        // gets an empty menu.
        if (protected_words_.Holds(source.empty() ? word : source)) return CandidateSections{};
        return ListCandidates(word, source, line, *dictionary_.LookupView(Current()), *suggestions_);
      },
      [this](const std::vector<std::string>& words) {
        if (dictionary_editor_ == nullptr) return;
        dictionary_editor_->ProposeGroup(words);
        ShowAndRaise(dictionary_editor_, this);
      });
  synonym_menu->SetWindowActions([this](QMenu& menu) { AddWindowMenuActions(menu); });
  const std::initializer_list<QWidget*> tab_order = {
      rich1_, FlatButton1_, rich2_, FlatButton2_, FlatButton3_, FlatButton4_,
      syncountItems_->button(0), syncountItems_->button(1), syncountItems_->button(2), FlatButton5_, adjcheck_, synadj_,
      syngverb_, synuser_, FlatButton6_};
  // Each adjacent pair is chained, giving focus the order of the list: rich1_ first, FlatButton6_
  // last.
  for (auto it = tab_order.begin(); std::next(it) != tab_order.end(); ++it) QWidget::setTabOrder(*it, *std::next(it));
  FocusOnSelectedItem(*syncountItems_);
}

void TForm1::FormCreate() {
  splash_ = std::make_unique<TForm2>();
  splash_->show();
  // Lets the splash paint before the dictionaries load, which blocks the event loop.
  QCoreApplication::processEvents();
  InstallApplicationStyle();
  intensifiers_ = BuildIntensifierList();
  // A failing load is reported, and startup still continues to the final hide.
  try {
    LoadBuiltinDictionaries(lists_);
    suggestions_ = ViewOfLines(lists_.suggestions.Lines());
  } catch (const std::exception& error) {
    // The lists not decoded stay empty: rewrites still run, with fewer synonyms.
    splash_->hide();
    ShowErrorBox(nullptr, error);
  }
  splash_->hide();
}

TForm1::OptionControls TForm1::Options() const {
  return OptionControls{*adjcheck_, *synadj_, *syngverb_, *synuser_, *syncountItems_};
}

void TForm1::AttachWindows(TForm3* batch_window, TForm4* dictionary_editor) {
  batch_window_ = batch_window;
  dictionary_editor_ = dictionary_editor;
}

RewriteOptions TForm1::Current() const {
  return RewriteOptions{syncountItems_->checkedId(), adjcheck_->isChecked(), synadj_->isChecked(),
                        syngverb_->isChecked(), synuser_->isChecked()};
}

Rewriter TForm1::MakeRewriter() {
  // Waiting for a pending huge dictionary load keeps the rewrite off the empty placeholder view.
  // The protected words are read again on each rewrite, so edits to their file take effect.
  huge_load_->Wait();
  protected_words_ = LoadProtectedWords(files_.ProtectedWordsFile());
  return Rewriter{*this,    dictionary_,       lists_.adjectives,
                  intensifiers_, random_,      SystemSeedClock(),
                  [] { QCoreApplication::processEvents(); },
                  &lists_.context, &protected_words_, keep_quoted_};
}

void TForm1::SetKeepQuoted(bool keep) { keep_quoted_ = keep; }

// The window's own entries of the result's menu: the quotation option and the template.
void TForm1::AddWindowMenuActions(QMenu& menu) {
  QAction* quoted = menu.addAction(QStringLiteral("Не трогать текст в кавычках"));
  quoted->setObjectName(QStringLiteral("keepQuoted"));
  quoted->setCheckable(true);
  quoted->setChecked(keep_quoted_);
  connect(quoted, &QAction::toggled, this, [this](bool checked) {
    keep_quoted_ = checked;
    emit OptionsChanged();
  });
  QAction* spintax = menu.addAction(QStringLiteral("Сохранить шаблон {а|б} оригинала…"));
  spintax->setObjectName(QStringLiteral("saveSpintax"));
  connect(spintax, &QAction::triggered, this, [this] { RunHandler(this, [this] { SaveSpintax(); }); });
  menu.addSeparator();
}

// The source text as a template of its rewrites with the current options, in UTF-8.
void TForm1::SaveSpintax() {
  const std::string source = Trim(rich1_->Text());
  if (source.empty()) {
    ShowMessage(this, QString::fromUtf8(kNoSourceMessage));
    return;
  }
  const auto file = dialogs_.SaveResult(this);
  if (!file) return;
  Rewriter rewriter = MakeRewriter();
  // Without a pump, the template is built without yielding to the message loop, so no other
  // handler runs meanwhile and closing_ is not consulted.
  rewriter.pump = {};
  // The text is Windows-1251 internally; it is converted to Unicode and written out as UTF-8.
  WriteFileAtomically(PathOf(*file), FromCp1251(SpintaxOf(source, kDelimiters, rewriter)).toUtf8().toStdString());
}

void TForm1::FlatButton1Click() {
  // A press while a rewrite pauses for the message loop would only be
  // overwritten by the running rewrite's result, so it is not started.
  if (rewriting_) return;
  RunHandler(this, [this] {
    // When blanks were trimmed, the trimmed text is handed to the statistics directly.
    const auto [text, written_back] = rich1_->TrimBlanks();
    const std::string& source = text.text;
    if (written_back) source_statistics_->TextInHand(source);
    if (source.empty()) {
      ShowMessage(this, QString::fromUtf8(kNoSourceMessage));
      return;
    }
    // Destruction runs in reverse order: the statistics hold ends first, then the layout hold, and
    // rewriting_ is cleared last.
    const FlagGuard running(rewriting_);
    const LayoutHold layout_held{rich1_, rich2_};
    const StatisticsHold statistics_held{source_statistics_, result_statistics_};
    Label2_->show();
    // Lets the busy notice paint before the work starts.
    QCoreApplication::processEvents();
    Rewriter rewriter = MakeRewriter();
    // closing_ can turn true during the processEvents call above or while MakeRewriter waits for
    // the huge dictionary.
    if (closing_) return;
    rewriter.pump = [this] {
      QCoreApplication::processEvents();
      // Throwing out of the pump unwinds the whole rewrite at its next pause once the window is
      // closing.
      if (closing_) throw ProgramClosing{};
    };
    try {
      AssembledResult result = AssembleResult(SynonymizeText(source, kDelimiters, rewriter));
      rich2_->SetResult(result, text.foreign);
      result_statistics_->TextInHand(std::move(result.text));
    } catch (const ProgramClosing&) {
      Label2_->hide();
      return;
    } catch (...) {
      Label2_->hide();
      throw;
    }
    Label2_->hide();
  });
}

void TForm1::FlatButton2Click() {
  RunHandler(this, [this] {
    if (const auto file = dialogs_.OpenSource(this)) LoadSource(*file);
  });
}

void TForm1::LoadSource(const QString& file) {
  // SetContent takes a const reference, so the content can be moved into the statistics
  // afterwards.
  StyledText content = LoadSourceFile(PathOf(file));
  rich1_->SetContent(content);
  source_statistics_->TextInHand(std::move(content));
}

void TForm1::FlatButton3Click() {
  RunHandler(this, [this] {
    if (const auto file = dialogs_.SaveResult(this)) WriteFileAtomically(PathOf(*file), WriteRtf(rich2_->Content()));
  });
}

// "Бред!": send the phrase selected in rich2 to the collection endpoint
void TForm1::FlatButton4Click() {
  RunHandler(this, [this] { report_->Run(this, rich2_->SelectedText()); });
}

// "Многоклад...": show the batch window
void TForm1::FlatButton5Click() { ShowAndRaise(batch_window_, this); }

// "Свои синонимы": show the user-dictionary editor
void TForm1::FlatButton6Click() { ShowAndRaise(dictionary_editor_, this); }

void TForm1::syncountClick() {
  // `store` stays false if the handler throws before ChangeSynonymMode returns.
  bool store = false;
  RunHandler(this, [this, &store] { store = ChangeSynonymMode(); });
  if (store) emit OptionsChanged();
}

// "adjcheck", "synadj", "syngverb", "synuser": store the settings
void TForm1::adjcheckClick() { emit OptionsChanged(); }

// True when the settings are to be stored now. The fall-back to mode 0 stores
// them in its own mode change; the huge dictionary's mode is stored once the
// file has loaded, and not at all when it fails to.
bool TForm1::ChangeSynonymMode() {
  huge_load_->Forget();
  // During a rewrite the notice belongs to the rewrite, which hides it itself.
  if (!rewriting_) Label2_->hide();
  SetModeControlsEnabled(true);
  govno_->hide();
  const int mode = syncountItems_->checkedId();
  if (mode != kHugeDictionary) {
    dictionary_.ChangeMode(mode);
    return true;
  }
  const std::optional<std::filesystem::path> file = files_.HugeDictionaryFile();
  if (!file) {
    // Checking button 0 fires idToggled, which re-enters syncountClick with mode 0; that path
    // returns true and stores the settings.
    syncountItems_->button(kFewVariants)->setChecked(true);
    ShowMessage(this, HugeDictionaryMissingMessage(files_));
    return false;
  }
  // A file of tens of megabytes takes a second or two: the window stays live,
  // with the busy notice shown, and a rewrite started meanwhile waits for it.
  dictionary_.UseHugeDictionary(std::make_shared<const DictionaryView>());
  SetModeControlsEnabled(false);
  govno_->setText(QStringLiteral("\r\nВКЛЮЧЕН РЕЖИМ\r\nГОВНОКОНТЕНТА"));
  govno_->show();
  Label2_->show();
  // `store` is fixed when the load starts, so a mode applied while settings are being restored is
  // not stored back on completion.
  huge_load_->Start(*file, [this, store = !restoring_settings_](std::shared_ptr<const DictionaryView> view,
                                                                 std::exception_ptr error) {
    HugeDictionaryLoaded(std::move(view), error, store);
  });
  return false;
}

void TForm1::HugeDictionaryLoaded(std::shared_ptr<const DictionaryView> view, std::exception_ptr error, bool store) {
  if (!rewriting_) Label2_->hide();
  if (!error) {
    dictionary_.UseHugeDictionary(std::move(view));
    if (store) emit OptionsChanged();
    return;
  }
  // Left empty, as a file that can't be read leaves it.
  dictionary_.UseHugeDictionary(std::make_shared<const DictionaryView>());
  govno_->hide();
  // Rethrowing inside RunHandler sends the load error down the same path as a handler's.
  RunHandler(this, [error] { std::rethrow_exception(error); });
}

void TForm1::SetModeControlsEnabled(bool enabled) {
  // These options are disabled while the huge dictionary mode is chosen.
  for (QWidget* control : std::initializer_list<QWidget*>{adjcheck_, Label12_, synadj_, syngverb_}) {
    control->setEnabled(enabled);
  }
}

void TForm1::rich1Change() { source_statistics_->Changed(); }

void TForm1::rich2Change() { result_statistics_->Changed(); }

void TForm1::RefreshSimilarity() {
  const QString separator = QLocale::system().decimalPoint();
  // The first Windows-1251 byte of the system's decimal point is used, with '.' when the locale
  // gives none.
  const char decimal = separator.isEmpty() ? '.' : ToCp1251(separator).front();
  const double similarity = ShingleSimilarity(source_statistics_->Shingles(), result_statistics_->Shingles());
  diff_->setText(FromCp1251(FormatSimilarity(similarity, decimal)));
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show centres the window; later shows keep where the user left it.
  if (!shown_before_) CentreOnScreen(this);
  shown_before_ = true;
}

// Closing the main window ends the program, whatever other window is open; a
// rewrite or a batch run in progress stops at its next pause.
void TForm1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // closing_ is set before stopping the batch run and quitting, so a rewrite's next pump call
  // throws ProgramClosing.
  closing_ = true;
  if (batch_window_ != nullptr) batch_window_->StopRun();
  QCoreApplication::quit();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Places every registered control for the new size, then repaints both editors' viewports.
  layout_.Apply(event->size());
  rich1_->viewport()->repaint();
  rich2_->viewport()->repaint();
}

}  // namespace slovomol
