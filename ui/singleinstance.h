#pragma once
// The one object of a class the program keeps one of (the main window, the login window, the password and printer
// windows, the lay-off data module, the entry form): the newest object is the instance, and an object gives up
// the place when it goes, unless a newer one has taken it meanwhile. An object holds its place as a member:
//
//     SingleInstance<Tprinterset> m_instance{this};
//     static Tprinterset* instance() { return SingleInstance<Tprinterset>::instance(); }
//
// Header only, so that every library with windows keeps its instance the same way.
namespace ui {

template <class T>
class SingleInstance {
public:
    explicit SingleInstance(T* self) : m_self(self) { slot() = self; }
    ~SingleInstance() { release(); }
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Gives up the place before the object goes (a window that closes and is released later).
    void release()
    {
        if (slot() == m_self)
            slot() = nullptr;
    }

    static T* instance() { return slot(); }
    // Forgets the instance without touching the object: resetProgramState() between tests.
    static void forget() { slot() = nullptr; }

private:
    static T*& slot()
    {
        static T* current = nullptr;
        return current;
    }

    T* m_self;
};

} // namespace ui
