// The "Phone" page through the dispatcher, and the phone list as the target
// of the main window's edit commands.
#include "components/edit_command_target.h"
#include "core/edition.h"
#include "core/project.h"
#include "core/text_table.h"
#include "editors/phone_book_controller.h"
#include "editors/phone_grid.h"
#include "support/fake_phone_services.h"
#include "pages/page_catalogue.h"
#include "tree/page_dispatcher.h"
#include "pages/phone_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

namespace {

struct PhonePageFixture {
    Project project{MultilingualEdition()};
    TLanguageText texts;
    TLanguageMenu menu;
    FakePhoneDialog dialog;
    FakePhoneClipboard clipboard;
    std::unique_ptr<PhoneBookController> phoneBook;
    PageEnvironment env;
    PageRegistry registry;

    PhonePageFixture()
    {
        SetDefaultTexts(texts, project.edition());
        SetDefaultMenuTexts(menu, project.edition());
        phoneBook = std::make_unique<PhoneBookController>(project, texts, &dialog, &clipboard);
        env.project = &project;
        env.texts = &texts;
        env.menu = &menu;
        env.edition = &project.edition();
        env.phoneBook = phoneBook.get();
        RegisterMultilingualPages(registry);
    }
    void use(int n)
    {
        project.Info.Phones[std::size_t(n - 1)].Empty = 0;
        project.Info.Phones[std::size_t(n - 1)].Number = "100" + QByteArray::number(n);
    }
};

} // namespace

TEST(PhonePage, ShownThroughTheDispatcher)
{
    PhonePageFixture f;
    PageDispatcher d(f.registry, MultilingualTreeLayout(), f.env);
    auto* page = qobject_cast<PhonePage*>(d.page(QStringLiteral("Phone")));
    ASSERT_NE(page, nullptr);
    PhoneGridPanel* grid = page->grid();
    grid->moveBy(6);
    grid->view()->selectEntry(3);
    f.use(4);
    const TProjectInfo before = f.project.Info;

    d.ShowPageForNode({NodeKind::Phones, 0, 0});
    EXPECT_EQ(d.currentPageName(), "Phone");
    EXPECT_EQ(page->title()->objectName(), "Label3");
    EXPECT_EQ(page->title()->text(), "Phones for sending Reports");
    EXPECT_EQ(grid->view()->objectName(), "VirtualDrawTree4");
    EXPECT_EQ(grid->view()->topRow(), 0);
    EXPECT_EQ(grid->bar()->value(), 30);
    EXPECT_EQ(grid->view()->selectedEntry(), 0);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Use");
    EXPECT_EQ(grid->model()->index(3, 0).data().toString(), "1004");
    // Showing the page changes nothing in the record.
    d.ShowPageForNode({NodeKind::Phones, 0, 0});
    EXPECT_EQ(f.project.Info, before);
    EXPECT_FALSE(f.project.ModifiedFlag);
}

TEST(PhonePage, PhoneListIsAnEditCommandTarget)
{
    PhonePageFixture f;
    f.use(5);
    f.use(6);
    f.project.Info.output(1).ControlPhones = {6, 0, 0};
    PhonePage page(f.env);
    PhoneGridView* list = page.grid()->view();
    EditCommandTarget* t = AsEditCommandTarget(list);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->editWidget(), list);
    // CLIP grids are no targets.
    auto clip = std::unique_ptr<PhoneGridPanel>(f.phoneBook->createGrid(PhoneGridKind::GsmClip));
    EXPECT_EQ(AsEditCommandTarget(clip->view()), nullptr);

    EXPECT_FALSE(t->editHasSelection());
    EXPECT_TRUE(t->editCanCut() && t->editCanCopy() && t->editCanDelete());
    EXPECT_FALSE(t->editCanPaste());

    list->selectEntry(5);
    EXPECT_TRUE(t->editHasSelection());
    t->editCopy();
    EXPECT_EQ(f.clipboard.content, QStringLiteral("1005"));
    EXPECT_TRUE(t->editCanPaste());
    EXPECT_FALSE(f.project.ModifiedFlag);

    list->selectEntry(8);
    t->editPaste();
    EXPECT_EQ(f.project.Info.Phones[7].Number, "1005");
    EXPECT_FALSE(f.project.Info.isPhoneEmpty(8, 40));
    EXPECT_TRUE(f.project.ModifiedFlag);

    t->editCut(); // the phone book's Cut does nothing
    EXPECT_FALSE(f.project.Info.isPhoneEmpty(8, 40));

    list->selectEntry(6);
    t->editDelete();
    EXPECT_TRUE(f.project.Info.isPhoneEmpty(6, 40));
    EXPECT_EQ(f.project.Info.output(1).ControlPhones[0], 5);

    // Delete with no row selected does nothing; Paste goes to entry 1.
    list->clearSelection();
    t->editDelete();
    t->editPaste();
    EXPECT_EQ(f.project.Info.Phones[0].Number, "1005");
}
