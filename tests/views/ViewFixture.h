#pragma once
// A main window stand-in with its left panel, the repository form, and views showing a catalogue of
// the fixture's own.

#include "model/Catalogue.h"
#include "model/Groups.h"
#include "platform/ImageControl.h"
#include "platform/Variables.h"
#include "views/CatalogueViews.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <gtest/gtest.h>

class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() {
        window.resize(640, 480);
        coolPanel = new QWidget(&window);
        coolPanel->setGeometry(0, 90, 58, 390);
        imgCoolBg = new TImageControl(coolPanel);
        imgCoolBg->setGeometry(0, 0, 58, 390);
        Variables().ReleaseFolder = "/disc/";
    }

    // A new empty catalogue, shown by new views.
    void FreshCatalogue() {
        views.reset();
        catalogue = std::make_unique<TCatalogue>();
        views = std::make_unique<TCatalogueViews>(*catalogue);
    }

    TGroups& Groups() { return TGroupsPresenter::Instance().Groups; }
    TCategoryPresenter& View() { return TCategoryPresenter::Instance(); }
    TBitmap& Back() { return repository.imgCatBack->Picture(); }
    QColor At(int x, int y) { return Back().Canvas().Pixel(x, y); }

    // A category group of the given categories, each with that many programs titled
    // "<category letter><number>".
    TGroup* AddCategoryGroup(const std::vector<std::pair<std::string, int>>& categories) {
        TGroup* group = Groups().AddNew();
        for (const auto& [name, count] : categories) {
            TCategory* category = group->Categories(group->AddNewCategory());
            category->Name = name;
            for (int i = 0; i < count; ++i) category->AddNew()->Title(name.substr(0, 1) + std::to_string(i));
        }
        return group;
    }

    void Attach() { TGroupsPresenter::Instance().Attach(coolPanel, imgCoolBg, &window); }

    QWidget window;
    QWidget* coolPanel;
    TImageControl* imgCoolBg;
    TfrmRepository repository;
    std::unique_ptr<TCatalogue> catalogue = std::make_unique<TCatalogue>();
    std::unique_ptr<TCatalogueViews> views = std::make_unique<TCatalogueViews>(*catalogue);
};
