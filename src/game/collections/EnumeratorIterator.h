#pragma once
#include <utility>

namespace com::plumeo::zendriks {

// The end of a range-for over an enumerator.
struct EnumeratorEnd {};

// Lets a range-for walk any of the collections' enumerators: begin() advances once, each ++
// advances again, and the iterator equals EnumeratorEnd once MoveNext() answers false.
template <typename E>
class EnumeratorIterator {
public:
    explicit EnumeratorIterator(E enumerator) : enumerator(std::move(enumerator)) {
        ended = !this->enumerator.MoveNext();
    }

    decltype(auto) operator*() const { return enumerator.Current(); }
    EnumeratorIterator& operator++() {
        ended = !enumerator.MoveNext();
        return *this;
    }
    bool operator==(EnumeratorEnd) const { return ended; }

private:
    E enumerator;
    bool ended = false;
};

}  // namespace com::plumeo::zendriks
