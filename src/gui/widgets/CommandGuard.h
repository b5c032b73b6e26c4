#pragma once

#include "base/Error.h"
#include "widgets/Prompts.h"

#include <exception>
#include <utility>

// Runs one command; an error ends the command and its message is shown. Nothing crosses into
// Qt's event loop.
template <typename F> void runCommand(F&& command)
{
    try {
        std::forward<F>(command)();
    } catch (const std::exception& e) {
        prompts().error(errorText(e));
    } catch (...) {
        prompts().error(QStringLiteral("Nastala neznámá chyba."));
    }
}

// A slot that runs a member function as a command.
template <typename T> auto guarded(T* object, void (T::*handler)())
{
    return [object, handler] { runCommand([&] { (object->*handler)(); }); };
}
