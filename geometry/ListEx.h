/*
 * Elements derive from T, so the sentinels need a default-constructible T. Ownership enters as a
 * unique_ptr, rests in the links and leaves through Remove; Clear and the destructor delete what
 * is still linked. A loop runs First, IsValid, Current, Next on the one cursor, so a nested loop
 * has to save and restore it with GetCursor and SetCursor.
 */
#pragma once
// A doubly linked list with head and tail sentinels and one iteration cursor,
// owning its elements: the container of the route solver.
#include <memory>

template <class T>
struct TListElement : T {
    using T::T;
    TListElement() = default;
    explicit TListElement(const T& value) : T(value) {}
    virtual ~TListElement() = default;
    TListElement* Next = nullptr;
    TListElement* Prev = nullptr;
};

template <class T>
class TListEx {
public:
    using Element = TListElement<T>;

    Element* Head;
    Element* Tail;
    Element* Cursor;
    int Count = 0;

    TListEx() : Head(new Element()), Tail(new Element()), Cursor(nullptr)
    {
        Head->Next = Tail;
        Head->Prev = Head;
        Tail->Prev = Head;
        // The sentinels point to themselves at the outer ends, so Next on an exhausted cursor
        // stays at Tail.
        Tail->Next = Tail;
        Cursor = Tail;
    }
    TListEx(const TListEx&) = delete;
    TListEx& operator=(const TListEx&) = delete;
    virtual ~TListEx()
    {
        Clear();
        delete Head;
        delete Tail;
    }

    Element* AddTail(std::unique_ptr<Element> e) { return LinkAfter(Tail->Prev, e.release()); }
    Element* AddHead(std::unique_ptr<Element> e) { return LinkAfter(Head, e.release()); }
    Element* InsertAfter(Element* position, std::unique_ptr<Element> e)
    {
        // Linking behind Tail would put the element outside the list, so Tail as position means
        // append.
        return LinkAfter(position == Tail ? Tail->Prev : position, e.release());
    }
    // Unlinks the element; a cursor on it moves to its predecessor.
    std::unique_ptr<Element> Remove(Element* e)
    {
        // Must run before the links are cleared. Removing the first element leaves the cursor on
        // Head, where IsValid is true; the following Next reaches the new first element.
        if (Cursor == e) Cursor = e->Prev;
        e->Prev->Next = e->Next;
        e->Next->Prev = e->Prev;
        e->Next = e->Prev = nullptr;
        --Count;
        return std::unique_ptr<Element>(e);
    }
    std::unique_ptr<Element> RemoveFirst() { return IsEmpty() ? nullptr : Remove(Head->Next); }
    bool IsEmpty() const { return Head->Next == Tail; }
    void First(int n = 0)
    {
        Cursor = Head->Next;
        for (int i = 0; i < n && IsValid(); ++i) Next();
    }
    bool IsValid() const { return Cursor != Tail; }
    void Next() { Cursor = Cursor->Next; }
    Element* Current() const { return Cursor; }
    void Clear()
    {
        while (!IsEmpty()) RemoveFirst();
        Cursor = Tail;
    }
    Element* GetCursor() const { return Cursor; }
    void SetCursor(Element* e) { Cursor = e; }

private:
    Element* LinkAfter(Element* position, Element* e)
    {
        e->Prev = position;
        e->Next = position->Next;
        // The old successor is updated before position->Next, the path to it, is overwritten.
        position->Next->Prev = e;
        position->Next = e;
        ++Count;
        return e;
    }
};
