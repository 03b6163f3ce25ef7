// Compiled by CTest only, never linked: a message table takes members of its own behaviour
// and of its bases; built with WRONG_MEMBER it takes one of another behaviour and must not compile.
#include "platform/core/Behaviour.h"

namespace {

class Base : public sc::Behaviour {
 public:
  void Shared() {}
};

class Owner : public Base {
 public:
  void Ping() {}
  void Take(int) {}
  sc::Routine Run() { co_return; }
  sc::Routine RunWith(float) { co_return; }
  const sc::MessageTable& Messages() const override;
};

class Stranger : public sc::Behaviour {
 public:
  void Ping() {}
};

const sc::MessageTable& Owner::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<Owner>()
                                        .Handler("Ping", &Owner::Ping)
                                        .Handler("Take", &Owner::Take)
                                        .Handler("Shared", &Base::Shared)
                                        .Routine("Run", &Owner::Run)
                                        .Routine("RunWith", &Owner::RunWith)
#ifdef WRONG_MEMBER
                                        .Handler("Ping", &Stranger::Ping)
#endif
      ;
  return t;
}

}  // namespace
