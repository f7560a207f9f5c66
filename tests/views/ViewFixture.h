#pragma once
// A main window stand-in with its left panel, the repository form, and fresh view singletons.

#include "model/groups.h"
#include "platform/ImageControl.h"
#include "platform/globals.h"
#include "views/CategoryPresenter.h"
#include "views/GroupsPresenter.h"
#include "views/IndexPresenter.h"
#include "views/ViewRepository.h"

#include <gtest/gtest.h>

class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() {
        FreeViews();
        window.resize(640, 480);
        coolPanel = new QWidget(&window);
        coolPanel->setGeometry(0, 90, 58, 390);
        imgCoolBg = new TImageControl(coolPanel);
        imgCoolBg->setGeometry(0, 0, 58, 390);
        Variables().ReleaseFolder = "/disc/";
    }
    ~ViewFixture() override { FreeViews(); }

    static void FreeViews() {
        TIndexPresenter::FreeInstance();
        TCategoryPresenter::FreeInstance();
        TGroupsPresenter::FreeInstance();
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
};
