#pragma once
// Which catalogue the views show. The group bar, the category view and the index view are one each
// in the program; while a binding lives they show its catalogue, and they are freed with it, so
// that the next binding (another window, another test) starts from fresh views.

class TCatalogue;

class TCatalogueViews {
public:
    explicit TCatalogueViews(TCatalogue& catalogue);
    ~TCatalogueViews();
    TCatalogueViews(const TCatalogueViews&) = delete;
    TCatalogueViews& operator=(const TCatalogueViews&) = delete;

    // The catalogue of the binding that lives now; raises an error when none does.
    static TCatalogue& Shown();

private:
    TCatalogue* previous_;
};
