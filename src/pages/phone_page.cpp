/*
 * Builds the phone book page from a title, a grid that a PhoneBookController creates, and a
 * description list, then fills it when the tree shows a Phones node. It uses the environment's
 * controller, or one the page owns when the environment has none.
 */
#include "pages/phone_page.h"

#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "tree/page_dispatcher.h"
#include "pages/page_widget_kit.h"

#include <QLabel>
#include <QVBoxLayout>

PhonePage::PhonePage(const PageEnvironment& env, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Phone"));
    m_controller = env.phoneBook;
    // m_controller points at whichever controller is in use, and m_ownController keeps a page-made
    // one alive for the page's lifetime.
    if (m_controller == nullptr) {
        m_ownController = std::make_unique<PhoneBookController>(*env.project, *env.texts, nullptr);
        m_controller = m_ownController.get();
    }
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label3"));
    m_title->setAlignment(Qt::AlignCenter);
    m_grid = m_controller->createGrid(PhoneGridKind::PhoneBook, this);

    auto* box = new QVBoxLayout(this);
    box->addWidget(m_title);
    box->addWidget(m_grid, 0, Qt::AlignHCenter);
    box->addStretch(1);
    box->addWidget(DescriptionList(this, "ListBox7", "LIST_DESCR_PHONE", env.texts, env.menu));
}

// The grid is a Qt child, which ~QWidget would delete only after m_ownController is already gone.
// Deleting it here runs before any member is destroyed.
PhonePage::~PhonePage()
{
    // The grid goes before a controller of our own.
    delete m_grid;
}

void PhonePage::showReportPhonesPage(const PageContext& ctx)
{
    UpdatingGuard guard(ctx.project());
    m_title->setText(ctx.texts().t("LIST_CAPT_PHONE"));
    m_controller->showPhoneBookGrid();
}

// The page is registered under the same name that the constructor sets as objectName.
void RegisterPhonePage(PageRegistry& registry)
{
    registry.addPage<PhonePage>(QStringLiteral("Phone"));
    registry.addFiller<PhonePage>(NodeKind::Phones, &PhonePage::showReportPhonesPage);
}
