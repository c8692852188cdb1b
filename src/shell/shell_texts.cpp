/*
 * Holds the tables that tie control object names to text-table keys, and binds them into
 * text-binding registries so that a language change re-captions the controls. Each binding's
 * setter hands the text to SetControlCaption, which picks what to set by the control's Qt type.
 * The main window's controls go into the global registry; the settings dialog has a registry of
 * its own that is filled once. Entries whose control cannot be found are skipped. A binding made
 * before then stops working when its control is destroyed, because the setters hold guarded
 * pointers.
 */
#include "shell/shell_texts.h"

#include "core/text_table.h"
#include "shell/option_form.h"
#include "shell/radio_group.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPointer>
#include <QWidget>

namespace {

using K = TextTableKind;
// SetOutCBox is the only main-window entry read from the text table rather than the menu table.
constexpr TextTableKind kMain = TextTableKind::Text;

} // namespace

const QVector<TextMapping>& ActionTextMappings()
{
    // Built once on first use and shared by reference. Entries are bound in this order.
    static const QVector<TextMapping> table = {
        {"ActANDMode", K::Menu, "LM_BUTTON_A_ANDMODE", nullptr},
        {"ActORMode", K::Menu, "LM_BUTTON_A_ORMODE", nullptr},
        {"ActRepMode", K::Menu, "LM_BUTTON_A_REPMODE", nullptr},
        {"ActRepAdd", K::Menu, "LM_BUTTON_A_REPADD", nullptr},
        {"ActRepDelete", K::Menu, "LM_BUTTON_A_REPDEL", nullptr},
        {"ActRepProperty", K::Menu, "LM_BUTTON_A_REPPROP", nullptr},
        {"TBSubmenuItem2", K::Menu, "LM_EDIT__", nullptr},
        {"ActUndo", K::Menu, "LM_EDIT_A_UNDO", "LH_EDIT_A_UNDO"},
        {"ActRedo", K::Menu, "LM_EDIT_A_REDO", "LH_EDIT_A_REDO"},
        {"ActCut", K::Menu, "LM_EDIT_A_CUT", "LH_EDIT_A_CUT"},
        {"ActCopy", K::Menu, "LM_EDIT_A_COPY", "LH_EDIT_A_COPY"},
        {"ActPaste", K::Menu, "LM_EDIT_A_PASTE", "LH_EDIT_A_PASTE"},
        {"ActDelete", K::Menu, "LM_EDIT_A_DELETE", "LH_EDIT_A_DELETE"},
        {"TBSubmenuItem1", K::Menu, "LM_FILE__", nullptr},
        {"ActNew", K::Menu, "LM_FILE_A_NEW", "LH_FILE_A_NEW"},
        {"ActOpen", K::Menu, "LM_FILE_A_OPEN", "LH_FILE_A_OPEN"},
        {"ActClose", K::Menu, "LM_FILE_A_CLOSE", "LH_FILE_A_CLOSE"},
        {"ActSave", K::Menu, "LM_FILE_A_SAVE", "LH_FILE_A_SAVE"},
        {"ActSaveAs", K::Menu, "LM_FILE_A_SAVEAS", nullptr},
        {"ActExit", K::Menu, "LM_FILE_A_EXIT", "LH_FILE_A_EXIT"},
        {"ActPrint", K::Menu, "LM_FILE_A_PRINT", "LH_FILE_A_PRINT"},
        {"ActPrintSet", K::Menu, "LM_FILE_A_PRINTSET", nullptr},
        {"ActPrntPrev", K::Menu, "LM_FILE_A_RPINTPRV", "LH_FILE_A_RPINTPRV"},
        {"TBSubmenuItem4", K::Menu, "LM_HELP__", nullptr},
        {"ActAbout", K::Menu, "LM_HELP_A_ABOUT", "LH_HELP_A_ABOUT"},
        {"ActContents", K::Menu, "LM_HELP_A_CONTENS", "LH_HELP_A_CONTENS"},
        {"ActHelp", K::Menu, "LM_HELP_A_HELP", "LH_HELP_A_HELP"},
        {"TBSubmenuItem3", K::Menu, "LM_TOOLS__", nullptr},
        {"TBSubmenuItem6", K::Menu, "LM_OPTION__", nullptr},
        {"ActSetting", K::Menu, "LM_OPTION_A_SETTING", "LH_OPTION_A_SETTING"},
        {"ActLanguage", K::Menu, "LM_OPTION_A_LANGUAG", "LH_OPTION_A_LANGUAG"},
        {"ActModel", K::Menu, "LM_OPTION_A_MODEL", "LH_OPTION_A_MODEL"},
        {"ActWrite", K::Menu, "LM_OPTION_A_WRITE", "LH_OPTION_A_WRITE"},
        {"ActRead", K::Menu, "LM_OPTION_A_READ", "LH_OPTION_A_READ"},
        {"ActPhEdit", K::Menu, "LM_PHONE_A_PHEDIT", nullptr},
        {"ActPhInfo", K::Menu, "LM_PHONE_A_PHINFO", nullptr},
        {"ActPhCut", K::Menu, "LM_PHONE_A_PHCUT", nullptr},
        {"ActPhCopy", K::Menu, "LM_PHONE_A_PHCOPY", nullptr},
        {"ActPhPaste", K::Menu, "LM_PHONE_A_PHPASTE", nullptr},
        {"ActPhDelete", K::Menu, "LM_PHONE_A_PHDELETE", nullptr},
        {"TBSubmenuItem5", K::Menu, "LM_VIEW__", nullptr},
        {"ActPanelFile", K::Menu, "LM_VIEW_A_PNFILE", nullptr},
        {"ActPanelEdit", K::Menu, "LM_VIEW_A_PNEDIT", nullptr},
        {"ActPanelOptions", K::Menu, "LM_VIEW_A_PNOPT", nullptr},
        {"ActPanelHelp", K::Menu, "LM_VIEW_A_PNHELP", nullptr},
        {"ActPanelTools", K::Menu, "LM_VIEW_A_PNTOOL", nullptr},
        {"InputCheck", K::Menu, "LIST_DESCR_INPUT", nullptr},
        {"SetOutCBox", kMain, "LIST_CAPT_ENPOSTAN", nullptr},
        {"ListBox1", K::Menu, "LIST_DESCR_SIGNAL", nullptr},
        {"ListBox2", K::Menu, "LIST_DESCR_TIME", nullptr},
        {"ListBox6", K::Menu, "LIST_DESCR_SMS_TEXT", nullptr},
        {"ListBox7", K::Menu, "LIST_DESCR_PHONE", nullptr},
        {"ListBox8", K::Menu, "LIST_DESCR_PIN", nullptr},
        {"ListBox9", K::Menu, "LIST_DESCR_TEST_TIME", nullptr},
        {"ListBox10", K::Menu, "LIST_DESCR_SMS_CENTR", nullptr},
        {"ListBox11", K::Menu, "LIST_DESCR_PRN_SER_N", nullptr},
        {"ListBox12", K::Menu, "LIST_DESCR_PRN_P_SUP", nullptr},
        {"ListBox13", K::Menu, "LIST_DESCR_PRN_REG_N", nullptr},
        {"ListBox14", K::Menu, "LIST_DESCR_PRN_SIM_P", nullptr},
        {"ListBox15", K::Menu, "LIST_DESCR_PRN_COME", nullptr},
        {"ListBox16", K::Menu, "LIST_DESCR_PRN_FW_V", nullptr},
        {"TrEnable1", K::Menu, "SUB1_ENABLE", nullptr},
        {"TrDisable1", K::Menu, "SUB1_DISABLE", nullptr},
        {"Cut2", K::Menu, "SUB2_CUT", nullptr},
        {"Copy2", K::Menu, "SUB2_COPY", nullptr},
        {"Paste1", K::Menu, "SUB2_PASTE", nullptr},
        {"Delete2", K::Menu, "SUB2_DELETE", nullptr},
    };
    return table;
}

const QVector<OptionTextMapping>& OptionFormTextMappings()
{
    // A radio group can appear more than once. For example, RadioGroup3 has its caption at -1 and
    // its items 0, 1 and 2. Keys may repeat: F4_OPT_L5_LANG labels both Label11 and Label12.
    static const QVector<OptionTextMapping> table = {
        {"OptionForm", "F4_OPT_CAPTION", -1},
        {"TabSheet1", "F4_OPT_L1_CAPTION", -1},
        {"TabSheet2", "F4_OPT_L2_CAPTION", -1},
        {"TabSheet3", "F4_OPT_L3_CAPTION", -1},
        {"TabSheet5", "F4_OPT_L5_CAPTION", -1},
        {"Label4", "F4_OPT_L1_FILE_L", -1},
        {"GroupBox7", "F4_OPT_L1_FILE_WD", -1},
        {"CheckBox4", "F4_OPT_L1_USE_PD", -1},
        {"Label7", "F4_OPT_L2_CPU_COM", -1},
        {"GroupBox1", "F4_OPT_L3_BASE_S", -1},
        {"Label2", "F4_OPT_L3_B_RATE", -1},
        {"RadioGroup1", "F4_OPT_L3_DATA_B", -1},
        {"Label3", "F4_OPT_L3_PARITY", -1},
        {"RadioGroup2", "F4_OPT_L3_STOP_B", -1},
        {"GroupBox2", "F4_OPT_L3_ADV_SET", -1},
        {"CheckBox1", "F4_OPT_L3_DEV_CH", -1},
        {"GroupBox5", "F4_OPT_L3_FLOW_C", -1},
        {"RadioGroup3", "F4_OPT_L3_HARD_F", -1},
        {"RadioGroup4", "F4_OPT_L3_SOFT_F", -1},
        {"RadioGroup5", "F4_OPT_L3_DTR_CON", -1},
        {"RadioGroup3", "F4_OPT_L3_C_VAR1", 0},
        {"RadioGroup4", "F4_OPT_L3_C_VAR1", 0},
        {"RadioGroup3", "F4_OPT_L3_C_VAR2", 1},
        {"RadioGroup3", "F4_OPT_L3_C_VAR3", 2},
        {"RadioGroup4", "F4_OPT_L3_C_VAR4", 1},
        {"RadioGroup5", "F4_OPT_L3_C_VAR5", 0},
        {"RadioGroup5", "F4_OPT_L3_C_VAR6", 1},
        {"Label11", "F4_OPT_L5_LANG", -1},
        {"Label12", "F4_OPT_L5_LANG", -1},
        {"GroupBox9", "F4_OPT_L5_EX_S_L", -1},
        {"Label13", "F4_OPT_L5_M_PATH", -1},
        {"Button5", "F4_OPT_L5_ADD_BT", -1},
    };
    return table;
}

void SetControlCaption(QObject* control, const QString& text)
{
    if (!control)
        return;
    // QAction is not a widget, so it is tested separately.
    if (auto* a = qobject_cast<QAction*>(control)) {
        a->setText(text);
        // Icon text drops mnemonic ampersands, so "&Open" shows as "Open" on a tool button.
        a->setIconText(QString(text).remove(QLatin1Char('&')));
    } else if (auto* m = qobject_cast<QMenu*>(control)) {
        m->setTitle(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(control)) {
        g->setTitle(text);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(text);
    } else if (auto* lw = qobject_cast<QListWidget*>(control)) {
        // The list is cleared first so that applying a language again replaces the lines instead
        // of adding to them.
        lw->clear();
        lw->addItems(DescriptionLines(text));
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(control)) {
        pe->setPlainText(DescriptionLines(text).join(QLatin1Char('\n')));
    } else if (auto* w = qobject_cast<QWidget*>(control)) {
        // A tab page takes the text as its tab's title; a window as its title;
        // a list of our own kind takes the lines.
        QWidget* parent = w->parentWidget();
        // A QTabWidget keeps its pages inside an internal stacked widget. A page's tab widget is
        // therefore its grandparent, not its parent.
        QTabWidget* tabs = parent ? qobject_cast<QTabWidget*>(parent->parentWidget()) : nullptr;
        // The indexOf check keeps a widget that only sits somewhere under a tab widget from
        // renaming a tab.
        if (tabs && tabs->indexOf(w) >= 0) {
            tabs->setTabText(tabs->indexOf(w), text);
        } else if (w->isWindow()) {
            w->setWindowTitle(text);
        } else if (w->metaObject()->indexOfMethod("setLines(QStringList)") >= 0) {
            QMetaObject::invokeMethod(w, "setLines", Q_ARG(QStringList, DescriptionLines(text)));
        }
    }
}

namespace {

TextRef refOf(TextTableKind table, const char* key)
{
    // Any kind other than Menu reads from the text table.
    return table == TextTableKind::Menu ? TextRef::menu(QLatin1String(key)) : TextRef::text(QLatin1String(key));
}

void bindCaption(TextBindingRegistry& registry, QObject* control, const TextRef& ref)
{
    // The setter may run after the control is gone. The QPointer then reads null and the call does
    // nothing.
    QPointer<QObject> guard(control);
    registry.bindSetter(control, QStringLiteral("caption"), ref, [guard](const QString& text) {
        if (guard)
            SetControlCaption(guard, text);
    });
}

} // namespace

void BindActionTexts(QWidget* root, TextBindingRegistry& registry)
{
    if (!root)
        return;
    // The table is constant, so its name set is computed once and reused on every call.
    static const QSet<QString> names = MappedControlNames(ActionTextMappings());
    const NamedObjects controls(root, names);
    for (const TextMapping& m : ActionTextMappings()) {
        // Controls whose pages have not been built yet are not found and are skipped. A later call
        // binds them.
        QObject* control = controls.find(QLatin1String(m.control));
        if (!control)
            continue;
        bindCaption(registry, control, refOf(m.table, m.key));
        // Hints are bound only for actions that have a hint key. For example, ActUndo gets one and
        // ActSaveAs does not.
        if (m.hintKey && qobject_cast<QAction*>(control)) {
            QPointer<QObject> guard(control);
            // Hint keys always come from the menu table, whichever table the caption uses.
            registry.bindSetter(control, QStringLiteral("hint"), TextRef::menu(QLatin1String(m.hintKey)),
                                [guard](const QString& text) {
                                    if (auto* a = qobject_cast<QAction*>(guard.data())) {
                                        // The tooltip drops ampersands; the status tip keeps the
                                        // text as it stands.
                                        a->setToolTip(QString(text).remove(QLatin1Char('&')));
                                        a->setStatusTip(text);
                                    }
                                });
        }
    }
}

void BindOptionFormTexts(TOptionForm& form, TextBindingRegistry& registry)
{
    static const QSet<QString> names = MappedControlNames(OptionFormTextMappings());
    const NamedObjects controls(&form, names);
    for (const OptionTextMapping& m : OptionFormTextMappings()) {
        QObject* control = controls.find(QLatin1String(m.control));
        if (!control)
            continue;
        const TextRef ref = TextRef::text(QLatin1String(m.key));
        // A negative item means the control's own caption. Item entries bind only when the control
        // is a RadioGroup; for any other type they are ignored.
        if (m.item < 0) {
            bindCaption(registry, control, ref);
        } else if (auto* g = qobject_cast<RadioGroup*>(control)) {
            QPointer<RadioGroup> guard(g);
            // The index is copied so that the closure does not refer to the loop's mapping.
            const int item = m.item;
            // Each item gets its own binding name, such as "item0" or "item1". The caption and
            // every item of one group therefore stay separate bindings.
            registry.bindSetter(control, QStringLiteral("item%1").arg(item), ref, [guard, item](const QString& text) {
                if (guard)
                    guard->setItemText(item, text);
            });
        }
    }
}

void ApplyTextsToActions(QWidget* root, const TLanguageText& texts, const TLanguageMenu& menu)
{
    // Binding is repeated on every call so that controls created since the last call are included.
    // The apply then updates all of the global registry's bindings, including those made
    // elsewhere.
    BindActionTexts(root, TextBindingRegistry::global());
    TextBindingRegistry::global().apply(texts, menu);
}

void ApplyTextsToOptionForm(TOptionForm& form, TextBindingRegistry& formRegistry, const TLanguageText& texts,
                            const TLanguageMenu& menu)
{
    // The dialog's registry is filled only while it is empty, so later calls only re-apply.
    // Controls added to the form after the first call are never bound.
    if (formRegistry.count() == 0)
        BindOptionFormTexts(form, formRegistry);
    formRegistry.apply(texts, menu);
}
