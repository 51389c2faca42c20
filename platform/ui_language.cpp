#include "platform/ui_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

constexpr const char* kSettingName = "view/language";
const char* const kLanguages[] = {"de", "fr", "es"};

QTranslator* gInstalled = nullptr;
std::string gCurrent;

bool HasTranslation(const QString& language) {
    for (const char* l : kLanguages)
        if (language == QLatin1String(l)) return true;
    return false;
}

}  // namespace

std::string DesktopUiLanguage() {
    // QLocale::system() reads LC_ALL, LC_MESSAGES and LANG in that order.
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (HasTranslation(language)) return language.toStdString();
        if (language == QLatin1String("en")) return "";
    }
    return "";
}

std::string SavedUiLanguageChoice() { return QSettings().value(QLatin1String(kSettingName)).toString().toStdString(); }

void SaveUiLanguageChoice(const std::string& choice) {
    QSettings().setValue(QLatin1String(kSettingName), QString::fromStdString(choice));
}

std::string UiLanguageOfChoice(const std::string& choice) {
    if (choice.empty()) return DesktopUiLanguage();
    if (choice == "en" || !HasTranslation(QString::fromStdString(choice))) return "";
    return choice;
}

bool InstallUiLanguage(const std::string& language) {
    if (gInstalled) {
        QCoreApplication::removeTranslator(gInstalled);
        delete gInstalled;
        gInstalled = nullptr;
    }
    gCurrent.clear();
    if (language.empty()) return true;
    auto* translator = new QTranslator;
    if (!translator->load(QStringLiteral(":/translations/quorvan_%1.qm").arg(QString::fromStdString(language)))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    gInstalled = translator;
    gCurrent = language;
    return true;
}

std::string CurrentUiLanguage() { return gCurrent; }
