#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

class Component;
class GameObject;

// Messages by method name: a per-type table filled when a type registers its handlers. A handler takes no
// argument or one `const std::any&`. Sending to an object calls the handler of each of its components whose
// type (or a base of it) registered that name; a missing handler is silently ignored.
class Messages {
  public:
    using Handler = std::function<void(Component&, const std::any&)>;

    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::type_index(typeid(T)), std::move(name), &Cast<T>,
            [method](Component& c, const std::any&) { (static_cast<T&>(c).*method)(); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::any&)) {
        Add(std::type_index(typeid(T)), std::move(name), &Cast<T>,
            [method](Component& c, const std::any& arg) { (static_cast<T&>(c).*method)(arg); });
    }
    // A handler with a typed argument: the argument is taken out of the any; a wrong type logs and skips.
    template <class T, class A>
    requires(!std::is_same_v<std::decay_t<A>, std::any>) static void Register(std::string name,
                                                                              void (T::*method)(A)) {
        std::string label = name;
        Add(std::type_index(typeid(T)), std::move(name), &Cast<T>,
            [method, label](Component& c, const std::any& arg) {
                using V = std::decay_t<A>;
                if (const V* v = std::any_cast<V>(&arg)) {
                    (static_cast<T&>(c).*method)(*v);
                } else {
                    WrongArgument(c, label);
                }
            });
    }

    // Returns true when at least one handler ran. Inactive or destroyed objects receive nothing.
    static bool Send(GameObject* target, std::string_view name, const std::any& arg = {});
    // The handler of one component only (inactive or destroyed: nothing).
    static bool SendTo(Component* target, std::string_view name, const std::any& arg = {});
    static bool Has(const Component& component, std::string_view name);

  private:
    template <class T>
    static bool Cast(Component& c) {
        return dynamic_cast<T*>(&c) != nullptr;
    }
    static void Add(std::type_index type, std::string name, bool (*matches)(Component&), Handler handler);
    static void WrongArgument(Component& c, std::string_view name);
};

template <class T, class M>
void RegisterMessage(std::string name, M method) {
    Messages::Register<T>(std::move(name), method);
}
inline bool SendMessage(GameObject* target, std::string_view name, const std::any& arg = {}) {
    return Messages::Send(target, name, arg);
}

}  // namespace engine
