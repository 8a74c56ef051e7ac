#pragma once
// ObjectList: a PointerList that owns simple short-lived objects (effects,
// particles). T has a virtual destructor, bool Update() (false once the
// object is finished) and a Draw taking the DrawAll argument. Objects are
// added with Add(new T...) and belong to the list from then on.

#include "engine/util/PointerList.h"

template <class T>
class ObjectList : public PointerList {
 public:
  ObjectList() : PointerList(0) {}
  // Deletes every object still listed.
  ~ObjectList() override { DeleteAll(); }

  // Runs every object's Update; an object that reports it is finished is
  // removed and deleted at once. The walk cursor keeps the walk on course,
  // and objects added by an Update are updated in the same pass.
  void UpdateAll() {
    for (ListWalk<T> walk(*this); T* object = walk.Item(); walk.Advance()) {
      if (!object->Update()) {
        Remove(object);
        delete object;
      }
    }
  }

  // Runs every object's Draw with the given argument, in list order.
  template <class Argument>
  void DrawAll(Argument&& argument) {
    for (ListWalk<T> walk(*this); T* object = walk.Item(); walk.Advance()) object->Draw(argument);
  }

  // Deletes every object and empties the list.
  void DeleteAll() {
    while (Count() > 0) {
      T* object = static_cast<T*>(At(Count() - 1));
      Remove(object);
      delete object;
    }
  }
};
