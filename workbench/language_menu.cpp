#include "workbench/language_menu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMessageBox>

#include "platform/ui_language.h"

namespace workbench {

namespace {

struct Choice {
    const char* code;  // as saved: "" follows the desktop
    const char* name;  // in its own language, so that it is found whatever the menus speak
};

const Choice kChoices[] = {{"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}};

}  // namespace

QMenu* BuildLanguageMenu(QWidget* parent) {
    auto* menu = new QMenu(QCoreApplication::translate("LanguageMenu", "&Language"), parent);
    menu->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(menu);
    const std::string saved = SavedUiLanguageChoice();
    auto add = [&](const QString& text, const std::string& code) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(saved == code);
        action->setData(QString::fromStdString(code));
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, parent, [parent, code] {
            SaveUiLanguageChoice(code);
            InstallUiLanguage(UiLanguageOfChoice(code));
            // Said without waiting: the choice is made already.
            auto* box =
                new QMessageBox(QMessageBox::Information, QCoreApplication::translate("LanguageMenu", "Language"),
                                QCoreApplication::translate("LanguageMenu",
                                                            "The menus speak the new language when the "
                                                            "workbench is next started; the translations beneath "
                                                            "messages and the hints follow it at once."),
                                QMessageBox::Ok, parent);
            box->setObjectName(QStringLiteral("languageChanged"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    };
    add(QCoreApplication::translate("LanguageMenu", "Follow the &Desktop"), "");
    menu->addSeparator();
    for (const Choice& c : kChoices) add(QString::fromUtf8(c.name), c.code);
    return menu;
}

}  // namespace workbench
