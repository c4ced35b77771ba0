// rich2's context menu: putting a source back, picking another synonym, the
// bold and the counts after each, undo, saving, and spans the user typed into.
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "RichEditEx.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "cp1251_codec.h"
#include "synonym_menu.h"
#include "ui_test_support.h"

using namespace slovomol;

class SynonymMenuTest : public QObject {
  Q_OBJECT

 private:
  // Each test gets a fresh folder, dialogs and form from init. form_ is declared last, so it is
  // destroyed before the dialogs it references.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<test::ScriptedDialogs> dialogs_;
  std::unique_ptr<TForm1> form_;

  template <typename Control>
  Control* Find(const char* name) {
    // qFatal aborts the run on a missing control, so a renamed widget cannot pass silently.
    auto* control = form_->findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }

  TRichEditEx* Result() { return Find<TRichEditEx>("rich2"); }
  // rich2 holds cp1251 text, converted here to UTF-8 for comparison with QString literals.
  QString ResultText() { return QString::fromStdString(Cp1251ToUtf8(Result()->Text())); }

  void WriteUserDictionary(const std::string& utf8) {
    // Binary mode keeps the CR LF line ends exactly as written. Each line lists a word and its
    // synonyms between '|' marks.
    std::ofstream(std::filesystem::path(folder_->path().toStdString()) / "user.txt", std::ios::binary)
        << Utf8ToCp1251(utf8);
  }

  // Rewrites with the user dictionary alone.
  void Rewrite(const char* source) {
    // Every other dictionary is switched off, so only user.txt can change words.
    for (const char* name : {"adjcheck", "synadj", "syngverb"}) Find<QCheckBox>(name)->setChecked(false);
    Find<QCheckBox>("synuser")->setChecked(true);
    Find<TRichEditEx>("rich1")->SetText(Utf8ToCp1251(source));
    QTest::mouseClick(Find<QPushButton>("FlatButton1"), Qt::LeftButton);
  }

  // Each bold fragment is appended with a '|' after it. Qt merges neighbouring characters of one
  // format into a fragment, so the count of '|' is the number of bold runs, e.g. "Здание|" for one
  // replaced word.
  QString BoldText() {
    QString bold;
    for (QTextBlock block = Result()->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().fontWeight() >= QFont::Bold) bold += it.fragment().text() + '|';
      }
    }
    return bold;
  }

  std::unique_ptr<QMenu> MenuAt(const QString& word) {
    const int position = Result()->toPlainText().indexOf(word);
    if (position < 0) qFatal("no such word in the result");
    // One past the word's first character, so the position falls inside the word and not on its
    // left border. The caller owns the returned menu.
    return Result()->findChild<SynonymMenu*>()->MenuAt(position + 1);
  }

  // The captions of the menu's actions, the separators as "-", the section as its title.
  static QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
      // Text after a tab is dropped, and a separator with no text becomes "-"; a section keeps its
      // title.
      captions << (action->isSeparator() && action->text().isEmpty() ? QStringLiteral("-")
                                                                       : action->text().section('\t', 0, 0));
    }
    return captions;
  }

  // Triggers the action with this caption; false, with the captions there are, when there is none.
  static bool Choose(QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions()) {
      // Matches the action's full text, tab part included, unlike Captions.
      if (action->text() != caption) continue;
      action->trigger();
      return true;
    }
    qWarning() << "no" << caption << "among" << Captions(menu);
    return false;
  }

  // The editor's own actions, which close every menu, whether or not the word has choices.
  static QStringList EditorActions() {
    return {QStringLiteral("Не трогать текст в кавычках"), QStringLiteral("Сохранить шаблон {а|б} оригинала…"),
            QStringLiteral("-"), QStringLiteral("Отменить"), QStringLiteral("-"), QStringLiteral("Вырезать"), QStringLiteral("Копировать"),
            QStringLiteral("Вставить"), QStringLiteral("-"), QStringLiteral("Выделить всё")};
  }

 private slots:
  // FormCreate runs before show, as for the real main window.
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_unique<test::ScriptedDialogs>();
    form_ = std::make_unique<TForm1>(std::filesystem::path(folder_->path().toStdString()), *dialogs_);
    form_->FormCreate();
    form_->show();
  }

  // Only the form is reset here. The folder and dialogs are replaced by the next init, after the
  // form that used them is gone.
  void cleanup() { form_.reset(); }

  void changedWordOffersItsSourceAndTheRestOfItsLine() {
    WriteUserDictionary("|дом|здание|\r\n|здание|строение|\r\n");
    Rewrite("мой дом, стол");
    // The first letter is capitalised, and "здание" is not rewritten again to "строение", though
    // the menu offers it.
    QCOMPARE(ResultText(), QStringLiteral("Мой здание, стол"));
    const auto menu = MenuAt(QStringLiteral("здание"));
    QCOMPARE(Captions(*menu), QStringList({QStringLiteral("Вернуть «дом»"), QStringLiteral("-"),
                                           QStringLiteral("строение"), QStringLiteral("-"),
                                           QStringLiteral("Добавить в свои синонимы…"), QStringLiteral("-")}) +
                                  EditorActions());
    // The last action's raw text, not just its caption, is non-empty, so the menu does not end on
    // a bare separator.
    QVERIFY(!menu->actions().back()->text().isEmpty());
  }

  void protectedAndQuotedWordsStayAndOfferNoChoice() {
    WriteUserDictionary("|дом|здание|\r\n|стол|столик|\r\n");
    std::ofstream(std::filesystem::path(folder_->path().toStdString()) / "keep.txt", std::ios::binary)
        << Utf8ToCp1251("Стол\r\n");
    // keep.txt protects "стол", "столом" has no entry, and the quoted "дом"s are rewritten until
    // quoted text is kept.
    Rewrite("дом «мой дом тут» \"дом\" столом, стол");
    QCOMPARE(ResultText(), QStringLiteral("Здание «мой здание тут» \"здание\" столом, стол"));
    // A word that was left alone offers no choices, only the editor's actions.
    QCOMPARE(Captions(*MenuAt(QStringLiteral("столом"))), EditorActions());
    QVERIFY(Choose(*MenuAt(QStringLiteral("Здание")), QStringLiteral("Не трогать текст в кавычках")));
    // The menu action switches the form's setting, and the next rewrite below leaves both «…» and
    // "…" contents untouched.
    QVERIFY(form_->KeepQuoted());
    Rewrite("дом «мой дом тут» \"дом\" столом, стол");
    QCOMPARE(ResultText(), QStringLiteral("Здание «мой дом тут» \"дом\" столом, стол"));
  }

  void theSourceIsSavedAsATemplateOfItsRewrites() {
    WriteUserDictionary("|дом|здание|строение|\r\n");
    Rewrite("Дом и дом.");
    const std::filesystem::path file = std::filesystem::path(folder_->path().toStdString()) / "spin.txt";
    // The scripted save dialog returns this path.
    dialogs_->save = QString::fromStdString(file.string());
    // The action is offered even on a word without synonyms. Each rewritten word becomes {a|b} of
    // its possible rewrites, cased as in the source.
    QVERIFY(Choose(*MenuAt(QStringLiteral("и")), QStringLiteral("Сохранить шаблон {а|б} оригинала…")));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    QCOMPARE(QString::fromStdString(bytes.str()), QStringLiteral("{Здание|Строение} и {здание|строение}."));
  }

  void wordsWithoutCandidatesShowOnlyTheEditorsActions() {
    WriteUserDictionary("|дом|здание|\r\n");
    Rewrite("мой дом, стол");
    QCOMPARE(Captions(*MenuAt(QStringLiteral("стол"))), EditorActions());
    // A position on punctuation and blanks gives only the editor's actions too.
    QCOMPARE(Captions(*MenuAt(QStringLiteral(", "))), EditorActions());
  }

  void choosingRestoringAndUndoKeepTextBoldAndCountsInStep() {
    WriteUserDictionary("|дом|здание|строение|\r\n");
    Rewrite("Дом, мой дом");
    const QString first = ResultText();
    // Both "дом"s were replaced, giving two bold runs.
    QCOMPARE(BoldText().count('|'), 2);
    // The counts follow once the text has stood still for a moment.
    QTRY_VERIFY(Find<QLabel>("ltrr")->text() != QStringLiteral("0 (0)"));
    const QString counts = Find<QLabel>("ltrr")->text();

    // Either synonym may have been picked, so the test reads which one and chooses the other.
    const bool was_building = first.startsWith(QStringLiteral("Здание"));
    const QString other = was_building ? QStringLiteral("Строение") : QStringLiteral("Здание");
    QVERIFY(Choose(*MenuAt(first.left(4)), other));  // cased as the capital step cases a replacement
    QVERIFY(ResultText().startsWith(other + QStringLiteral(", мой ")));
    QVERIFY(BoldText().startsWith(other + '|'));
    QTRY_VERIFY(Find<QLabel>("ltrr")->text() != counts);

    // The source is cased as it stood in the text, "Дом" at the start.
    QVERIFY(Choose(*MenuAt(other), QStringLiteral("Вернуть «Дом»")));
    QVERIFY(ResultText().startsWith(QStringLiteral("Дом, мой ")));
    QCOMPARE(BoldText().count('|'), 1);
    // Restoring removes the bold and the source, so the menu now starts with the synonyms.
    QCOMPARE(Captions(*MenuAt(QStringLiteral("Дом"))).first(), QStringLiteral("Здание"));  // no source any more

    // The first undo brings back the chosen word with its bold and its source. The second returns
    // the text to the rewrite, and the counts follow.
    QTest::keyClick(Result(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(ResultText().startsWith(other + QStringLiteral(", мой ")));
    QVERIFY(BoldText().startsWith(other + '|'));
    QCOMPARE(Captions(*MenuAt(other)).first(), QStringLiteral("Вернуть «Дом»"));
    QTest::keyClick(Result(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ResultText(), first);
    QTRY_COMPARE(Find<QLabel>("ltrr")->text(), counts);
  }

  // Where a chosen or restored word lands: cased as the text has it there,
  // after the intensifier and before the comma the rewrite put around the word.
  void chosenAndRestoredWordsKeepTheirPlace() {
    struct Case {
      const char* text;
      const char* shown;
      const char* token;
      const char* line;
      const char* caption;
      const char* result;
    };
    const char* const houses = "|дом|здание|строение|";
    const char* const fine = "|красивый|прекрасный|милый|";
    const Case cases[] = {
        {"Мой здание, по-моему, новый", "здание,", "дом", houses, "Вернуть «дом»", "Мой дом, по-моему, новый"},
        {"Мой здание, по-моему, новый", "здание,", "дом", houses, "строение,", "Мой строение, по-моему, новый"},
        {"Здание стоит", "Здание", "дом", houses, "Вернуть «дом»", "Дом стоит"},
        {"Сад. Очень прекрасный", "Очень прекрасный", "Красивый", fine, "Очень милый", "Сад. Очень милый"},
    };
    for (const Case& c : cases) {
      const QString text = QString::fromUtf8(c.text);
      const QString shown = QString::fromUtf8(c.shown);
      // Installs one span with its source token and dictionary line directly. The span is found in
      // the QString text, so its start and length are in UTF-16 units.
      Result()->SetResult(AssembledResult{Utf8ToCp1251(c.text),
                                          {{static_cast<int>(text.indexOf(shown)), static_cast<int>(shown.size())}},
                                          {{Utf8ToCp1251(c.token), Utf8ToCp1251(c.line)}}});
      QVERIFY2(Choose(*MenuAt(shown), QString::fromUtf8(c.caption)), c.text);
      QCOMPARE(ResultText(), QString::fromUtf8(c.result));
    }
  }

  void anUnchangedWordBecomesAChangedOne() {
    WriteUserDictionary("|дом|здание|\r\n");
    Find<TRichEditEx>("rich1")->SetText(Utf8ToCp1251("дом стоит"));
    Find<QCheckBox>("synadj")->setChecked(false);
    // Neither the user dictionary nor synadj is on, so "дом" is left alone and only capitalised.
    QTest::mouseClick(Find<QPushButton>("FlatButton1"), Qt::LeftButton);
    QCOMPARE(ResultText(), QStringLiteral("Дом стоит"));
    // Switched on only after the rewrite, so the menu looks up candidates when it opens.
    Find<QCheckBox>("synuser")->setChecked(true);
    const auto menu = MenuAt(QStringLiteral("Дом"));
    QCOMPARE(Captions(*menu).first(), QStringLiteral("Здание"));
    QVERIFY(Choose(*menu, QStringLiteral("Здание")));
    QCOMPARE(ResultText(), QStringLiteral("Здание стоит"));
    // A word chosen from the menu becomes bold and remembers "Дом" as its source, so it can be put
    // back.
    QCOMPARE(BoldText(), QStringLiteral("Здание|"));
    QVERIFY(Choose(*MenuAt(QStringLiteral("Здание")), QStringLiteral("Вернуть «Дом»")));
    QCOMPARE(ResultText(), QStringLiteral("Дом стоит"));
    QCOMPARE(BoldText(), QString());
  }

  void savedResultKeepsTheChoicesAndTheirBold() {
    WriteUserDictionary("|дом|здание|\r\n|сад|парк|\r\n");
    Rewrite("дом и сад");
    QCOMPARE(ResultText(), QStringLiteral("Здание и парк"));
    QVERIFY(Choose(*MenuAt(QStringLiteral("парк")), QStringLiteral("Вернуть «сад»")));
    const QString saved = folder_->filePath(QStringLiteral("out.rtf"));
    dialogs_->save = saved;
    // FlatButton3 saves rich2 to the path the save dialog returns; FlatButton2 then opens that
    // file into rich1.
    QTest::mouseClick(Find<QPushButton>("FlatButton3"), Qt::LeftButton);
    dialogs_->open = saved;
    QTest::mouseClick(Find<QPushButton>("FlatButton2"), Qt::LeftButton);
    auto* source = Find<TRichEditEx>("rich1");
    QCOMPARE(QString::fromStdString(Cp1251ToUtf8(source->Text())), QStringLiteral("Здание и сад"));
    // Two runs: "Здание" bold and the restored rest plain.
    QVERIFY(source->Content().size() == 2 && source->Content()[0].style.bold && !source->Content()[1].style.bold);
  }

  void aSpanTypedIntoLosesItsSourceAndEditsElsewhereKeepIt() {
    WriteUserDictionary("|дом|здание|\r\n|сад|парк|\r\n");
    Rewrite("дом и сад");
    QTextCursor cursor(Result()->document());
    // Typing between the spans leaves each span's source in place.
    cursor.setPosition(Result()->toPlainText().indexOf(QStringLiteral(" и ")) + 2);
    cursor.insertText(QStringLiteral(" вот"));
    QCOMPARE(Captions(*MenuAt(QStringLiteral("Здание"))).first(), QStringLiteral("Вернуть «дом»"));
    cursor.setPosition(Result()->toPlainText().indexOf(QStringLiteral("парк")) + 2);
    // Typing inside "парк" drops that span's source.
    cursor.insertText(QStringLiteral("о"));
    QCOMPARE(Captions(*MenuAt(QStringLiteral("паорк"))), EditorActions());
    cursor.setPosition(Result()->toPlainText().indexOf(QStringLiteral("Здание")) + 6);
    cursor.insertText(QStringLiteral("ы"));  // at the span's end, in its format
    QCOMPARE(Captions(*MenuAt(QStringLiteral("Зданиеы"))), EditorActions());
  }

  // Spans are counted with CR LF as two characters.
  void sourcesLandOnTheirWordsAfterLineBreaks() {
    // In the text "ab", CR LF, CR LF, "здание" starts at 6 because each CR LF counts two. In the
    // document each break is one position, so the span lands at 4.
    const std::string text = Utf8ToCp1251("ab\r\n\r\nздание cd");
    Result()->SetResult(AssembledResult{
        text, {{-2, 4}, {6, 6}, {8, 2}, {13, 9}}, {{"x", "|x|"}, {Utf8ToCp1251("дом"), ""}, {"y", ""}, {"z", ""}}});
    QCOMPARE(BoldText(), QStringLiteral("здание|cd|"));  // the last span cut to the text, as ever
    QCOMPARE(Captions(*MenuAt(QStringLiteral("здание"))).first(), QStringLiteral("Вернуть «дом»"));
  }

  void mouseMenuKeyAndShiftF10OpenTheMenu() {
    WriteUserDictionary("|дом|здание|\r\n");
    Rewrite("дом");
    // Reads and closes the active popup. Each way of opening must leave the menu open after
    // sendEvent or keyClick returns.
    auto open_menu = [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return QString();
      const QString first = menu->actions().first()->text();
      menu->close();
      return first;
    };
    // Four pixels right of the cursor rectangle at the start, so the point is on the first word,
    // not before it.
    const QPoint on_word = Result()->cursorRect(QTextCursor(Result()->document())).center() + QPoint(4, 0);
    QContextMenuEvent click(QContextMenuEvent::Mouse, on_word, Result()->viewport()->mapToGlobal(on_word));
    QApplication::sendEvent(Result()->viewport(), &click);
    QCOMPARE(open_menu(), QStringLiteral("Вернуть «дом»"));
    Result()->setFocus();
    // Shift+F10 and a keyboard context-menu event open the menu at the text cursor, which is on
    // "дом".
    QTest::keyClick(Result(), Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(open_menu(), QStringLiteral("Вернуть «дом»"));
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(Result(), &key);
    QCOMPARE(open_menu(), QStringLiteral("Вернуть «дом»"));
  }

  void addingToTheUserDictionaryFillsTheEditor() {
    WriteUserDictionary("|дом|здание|\r\n");
    const std::filesystem::path folder = folder_->path().toStdString();
    // TForm3 and TForm4 are attached to the main form, so the add action has an editor to show.
    TForm3 batch(*form_, folder, *dialogs_);
    TForm4 editor(folder);
    auto* memo = editor.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    form_->AttachWindows(&batch, &editor);
    Rewrite("Дом");
    QVERIFY(Choose(*MenuAt(QStringLiteral("Здание")), QStringLiteral("Добавить в свои синонимы…")));
    QVERIFY(editor.isVisible());
    // The editor gets the source and the word, lower-cased, one per line.
    QCOMPARE(memo->toPlainText(), QStringLiteral("дом\nздание"));
  }
};

QTEST_MAIN(SynonymMenuTest)
#include "synonym_menu_test.moc"
