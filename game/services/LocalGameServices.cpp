/*
 * Keeps one owning pointer in a function-local static; pointers handed out earlier dangle once
 * another registration replaces it.
 */
#include "services/LocalGameServices.h"

namespace {
std::unique_ptr<LocalGameServices>& registered() {
    static std::unique_ptr<LocalGameServices> local;
    return local;
}
} // namespace

void registerLocalGameServices(std::unique_ptr<LocalGameServices> local) {
    registered() = std::move(local);
}

LocalGameServices* localGameServices() {
    return registered().get();
}
