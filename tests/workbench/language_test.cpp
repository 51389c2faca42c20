// The workbench in another language: its menus through Qt's translation, a notice with its
// translation beneath the exact English line, the hint in that language, and View > Language
// remembered for the next start.
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "platform/ui_language.h"
#include "tests/workbench/workbench_fixture.h"
#include "workbench/lesson_window.h"

namespace {

class WorkbenchLanguageTest : public WorkbenchTest {
protected:
    void TearDown() override {
        WorkbenchTest::TearDown();
        InstallUiLanguage("");
    }

    static QStringList MenuTitles(const workbench::WorkbenchWindow& w) {
        QStringList titles;
        for (QAction* a : w.menuBar()->actions()) titles << a->text();
        return titles;
    }
};

struct LanguageCase {
    const char* language;
    const char* fileMenu;
    const char* noticeTranslation;
    const char* hint;
    const char* lessonTitle;  // Help > A first lesson, in the language
    const char* line2;        // the place before a notice of the editor's line 2
    const char* calledFrom4;  // the call that led there, from line 4
};

const LanguageCase kLanguageCases[] = {
    {"de", "&Datei", "  Ich weiß nicht, wie man FORWRD macht\n", "  Hinweis: Meinten Sie FORWARD?\n",
     "# Eine erste Lektion", "Zeile 2: ", "  aufgerufen von Zeile 4\n"},
    {"fr", "&Fichier", "  Je ne sais pas comment faire FORWRD\n", "  conseil : Vouliez-vous dire FORWARD ?\n",
     "# Une première leçon", "ligne 2: ", "  appelée depuis la ligne 4\n"},
    {"es", "&Archivo", "  No sé cómo hacer FORWRD\n", "  pista: ¿Quería decir FORWARD?\n", "# Una primera lección",
     "línea 2: ", "  llamado desde la línea 4\n"},
};

TEST_F(WorkbenchLanguageTest, MenusNoticeTranslationAndHintSpeakTheLanguageAndTheNoticeStaysEnglish) {
    for (const LanguageCase& c : kLanguageCases) {
        ASSERT_TRUE(InstallUiLanguage(c.language)) << c.language;
        workbench::WorkbenchWindow& w = Open();
        EXPECT_EQ(MenuTitles(w).value(0), QString::fromUtf8(c.fileMenu)) << c.language;
        EXPECT_TRUE(workbench::FirstLessonText().contains(QString::fromUtf8(c.lessonTitle))) << c.language;
        Enter(w, QStringLiteral("forwrd 10"));
        const QString transcript = Transcript(w);
        EXPECT_TRUE(transcript.contains(QStringLiteral("I don't know how to FORWRD\n") +
                                        QString::fromUtf8(c.noticeTranslation) + QString::fromUtf8(c.hint)))
            << c.language << ": " << transcript.toStdString();

        // A run of the editor's program: the place before the notice and the call beneath it in the
        // language, the notice's own text in English.
        SetProgram(w, QStringLiteral("to boom\nforwrd 10\nend\nboom\n"));
        Press(w, Qt::Key_F5);
        const QString run = Transcript(w);
        EXPECT_TRUE(
            run.contains(QString::fromUtf8(c.line2) + QStringLiteral("I don't know how to FORWRD while in BOOM\n")))
            << c.language << ": " << run.toStdString();
        EXPECT_TRUE(run.contains(QString::fromUtf8(c.calledFrom4))) << c.language << ": " << run.toStdString();
    }
}

TEST_F(WorkbenchLanguageTest, EnglishShowsTheNoticeAloneAndTheEnglishHint) {
    InstallUiLanguage("");
    workbench::WorkbenchWindow& w = Open();
    EXPECT_EQ(MenuTitles(w).value(0), QStringLiteral("&File"));
    EXPECT_TRUE(workbench::FirstLessonText().contains(QStringLiteral("# A first lesson")));
    Enter(w, QStringLiteral("forwrd 10"));
    EXPECT_TRUE(Transcript(w).contains(QStringLiteral("I don't know how to FORWRD\n  hint: Did you mean FORWARD?\n")))
        << Transcript(w).toStdString();
}

TEST_F(WorkbenchLanguageTest, TheChoiceInViewLanguageIsRememberedAndTakesEffectAtOnceBeneathNotices) {
    workbench::WorkbenchWindow& w = Open();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("languageMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList choices;
    QAction* german = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        choices << a->text();
        if (a->data().toString() == QLatin1String("de")) german = a;
    }
    EXPECT_EQ(choices,
              (QStringList{QStringLiteral("Follow the &Desktop"), QStringLiteral("English"), QStringLiteral("Deutsch"),
                           QString::fromUtf8("Français"), QString::fromUtf8("Español")}));
    EXPECT_TRUE(menu->actions().front()->isChecked());  // nothing chosen: the desktop's language
    ASSERT_NE(german, nullptr);
    german->trigger();
    EXPECT_EQ(SavedUiLanguageChoice(), "de");
    EXPECT_EQ(CurrentUiLanguage(), "de");
    if (auto* box = w.findChild<QMessageBox*>(QStringLiteral("languageChanged"))) box->close();
    Enter(w, QStringLiteral("forwrd 10"));
    EXPECT_TRUE(Transcript(w).contains(QString::fromUtf8("  Ich weiß nicht, wie man FORWRD macht\n")));
    EXPECT_EQ(UiLanguageOfChoice("en"), "");
    EXPECT_EQ(UiLanguageOfChoice("es"), "es");
}

}  // namespace
