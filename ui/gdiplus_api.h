// The one way into GDI+ for this code: its headers need <windows.h> and <objidl.h> first (mingw-w64's
// GDI+ headers compile cleanly with our warning flags), and its objects come from GDI+'s own
// allocator through their class operator new, so a std::unique_ptr owns them; GdiplusPtr is one that
// also keeps the count of live GDI+ objects (ui/resource_tally.h).
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstddef>
#include <memory>
#include <utility>

#include "device/resource_tally.h"

struct GdiplusDelete {
    template <class T>
    void operator()(T* object) const
    {
        TallyResource(TalliedResource::GdiplusObject, -1);
        delete object;
    }
};

// Owner of any GDI+ object made with new (Bitmap, Image, Graphics, Font, Brush, Pen, ...). Only
// taking an object (the constructor, reset) and giving it up (release, the deleter) change the count;
// moving one between owners does not.
template <class T>
class GdiplusPtr : public std::unique_ptr<T, GdiplusDelete> {
    using Base = std::unique_ptr<T, GdiplusDelete>;

public:
    GdiplusPtr() = default;
    GdiplusPtr(std::nullptr_t) {}
    explicit GdiplusPtr(T* object) : Base(object) { Taken(object); }
    template <class U>
    GdiplusPtr(GdiplusPtr<U>&& other) : Base(std::move(other))
    {
    }
    using Base::operator=; // from an owner of a derived class, or nullptr

    void reset(T* object = nullptr)
    {
        Taken(object);
        Base::reset(object);
    }
    T* release()
    {
        if (this->get() != nullptr)
            TallyResource(TalliedResource::GdiplusObject, -1);
        return Base::release();
    }

private:
    static void Taken(T* object)
    {
        if (object != nullptr)
            TallyResource(TalliedResource::GdiplusObject, +1);
    }
};

// std::make_unique for GDI+ objects.
template <class T, class... Args>
GdiplusPtr<T> MakeGdiplus(Args&&... args)
{
    return GdiplusPtr<T>(new T(std::forward<Args>(args)...));
}
