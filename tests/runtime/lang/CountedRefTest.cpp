// Counting rules of the one counted-reference template, checked with objects that count their
// constructions and destructions (a second destruction of one object fails the test).
#include <gtest/gtest.h>

#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"
#include "tests/support/CountingObject.h"

namespace {

// The tally is a member, so it outlives the references local to a test body. TearDown runs after
// those are gone, when an object still alive means that a count was never given back.
class CountedRefTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(tally.alive(), 0) << "objects leaked"; }
    LifeTally tally;
};

TEST_F(CountedRefTest, NewObjectStartsAtZeroAndLastReleaseDeletesIt) {
    // Nothing owns the object while its count is 0; the first Ref built from the pointer takes it
    // over.
    auto* raw = new CountingObject(tally);
    EXPECT_EQ(raw->referenceCount(), 0);
    {
        Ref<CountingObject> first(raw);
        Ref<CountingObject> second = first;
        EXPECT_EQ(raw->referenceCount(), 2);
        // Gives back one of two counts, so the object lives on until the end of the block, where
        // first releases the last one.
        second.clear();
        EXPECT_TRUE(second.isNull());
        EXPECT_EQ(raw->referenceCount(), 1);
        EXPECT_EQ(tally.destroyed, 0);
    }
    EXPECT_EQ(tally.destroyed, 1);
}

TEST_F(CountedRefTest, SelfAssignmentAndSameTargetKeepTheCount) {
    auto object = makeRef<CountingObject>(tally);
    Ref<CountingObject> other = object;
    // A second name for the same variable, so assigning from it is a true self-assignment.
    // Releasing the old target before counting the new one would delete the object here if this
    // were its only reference.
    Ref<CountingObject>& alias = object;
    object = alias;
    object.assign(object);
    object.assignPointer(object.get());
    object = other;
    // One count each for object and other; the four assignments above must not add or lose any.
    EXPECT_EQ(object->referenceCount(), 2);
    // A move from a reference to the same target drops the surplus count.
    object = std::move(other);
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(object->referenceCount(), 1);
    object = std::move(alias);  // a move from itself
    EXPECT_EQ(object->referenceCount(), 1);
    EXPECT_EQ(tally.destroyed, 0);
}

TEST_F(CountedRefTest, ReferenceReadsNullBeforeTheDestructorRuns) {
    Ref<CountingObject> holder = makeRef<CountingObject>(tally);
    bool sawNull = false;
    // The callback looks at holder while the object is being destroyed. It sees null only if
    // clear() empties the reference before it gives up the count.
    holder->onDestroy = [&] { sawNull = holder.isNull(); };
    holder.clear();
    EXPECT_TRUE(sawNull);
    EXPECT_EQ(tally.destroyed, 1);

    // The same when the last count goes through assignment.
    holder = makeRef<CountingObject>(tally);
    auto replacement = makeRef<CountingObject>(tally, 2);
    // Address 1 is a marker that is neither null nor a real object. Reading nullptr afterwards
    // therefore proves that the callback ran, and is not just the starting value.
    CountingObject* seenDuringDestruction = reinterpret_cast<CountingObject*>(1);
    holder->onDestroy = [&] { seenDuringDestruction = holder.get(); };
    // Two steps are visible from outside: holder is null while the old object dies, and points to
    // the replacement only once that is over.
    holder.assign(replacement);
    EXPECT_EQ(seenDuringDestruction, nullptr);
    EXPECT_EQ(holder.get(), replacement.get());
}

TEST_F(CountedRefTest, AssigningATargetOwnedByTheOldTargetKeepsItAlive) {
    Ref<CountingObject> parent = makeRef<CountingObject>(tally, 1);
    parent->owned = makeRef<CountingObject>(tally, 2);
    // The child's only count is held by the parent, which this assignment deletes.
    ObjectRef holder = parent;
    parent.clear();
    // The argument is a field inside the very object that holder keeps alive. The child has to be
    // counted before the parent is released, or it would die with the parent and leave holder
    // dangling.
    holder.assign(static_cast<CountingObject*>(holder.get())->owned);
    ASSERT_TRUE(holder);
    EXPECT_EQ(static_cast<CountingObject*>(holder.get())->id(), 2);
    EXPECT_EQ(holder->referenceCount(), 1);
    // Only the parent has gone; the child passed from the parent's count to holder's and still has
    // exactly one.
    EXPECT_EQ(tally.destroyedIds, std::vector<int32_t>{1});

    // The same through a move out of the owning object.
    auto grandparent = makeRef<CountingObject>(tally, 3);
    grandparent->owned = makeRef<CountingObject>(tally, 4);
    ObjectRef moved = grandparent;
    grandparent.clear();
    // The source field disappears together with object 3, so its pointer must be taken out before
    // the old target is released. The count is handed over and stays at 1.
    moved = std::move(static_cast<CountingObject*>(moved.get())->owned);
    ASSERT_TRUE(moved);
    EXPECT_EQ(static_cast<CountingObject*>(moved.get())->id(), 4);
    EXPECT_EQ(moved->referenceCount(), 1);
}

TEST_F(CountedRefTest, DeletionReleasesOwnedObjectsDepthFirst) {
    auto head = makeRef<CountingObject>(tally, 1);
    auto middle = makeRef<CountingObject>(tally, 2);
    middle->owned = makeRef<CountingObject>(tally, 3);
    head->owned = middle;
    // Leaves head as the only owner of the middle object, so clearing head brings down the whole
    // chain. An owner is recorded before the object it owns, which gives 1, 2, 3.
    middle.clear();
    head.clear();
    EXPECT_EQ(tally.destroyedIds, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CountedRefTest, ConversionsBetweenKindsCountOnce) {
    auto object = makeRef<CountingObject>(tally);
    ObjectRef asObject = object;
    EXPECT_EQ(object->referenceCount(), 2);
    // A move hands its count over even when the reference type changes: object becomes null and
    // the total stays at 2.
    ObjectRef movedIn = std::move(object);
    EXPECT_TRUE(object.isNull());
    EXPECT_EQ(asObject->referenceCount(), 2);

    // A successful cast adds a reference of its own, the third beside asObject and movedIn.
    auto back = refCast<CountingObject>(asObject);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->referenceCount(), 3);
    auto array = makeRef<IntArray>(4);
    // A cast to the wrong type gives null and takes no count. The temporary ObjectRef releases its
    // own at the end of the statement, so the array is back at 1.
    EXPECT_TRUE(refCast<CountingObject>(ObjectRef(array)).isNull());
    EXPECT_EQ(array->referenceCount(), 1);
}

TEST_F(CountedRefTest, ObjectRefFromArrayRefLeavesTheCountAsItWas) {
    ArrayRef array = makeRef<ByteArray>(3);
    ArrayBase* raw = array.get();
    ObjectRef object = ObjectRef::fromArrayRef(array);
    EXPECT_EQ(object.get(), static_cast<Object*>(raw));
    // One count for array and one for object, both on the same object; clearing array leaves the
    // other.
    EXPECT_EQ(raw->referenceCount(), 2);
    array.clear();
    EXPECT_EQ(object->referenceCount(), 1);
}

TEST_F(CountedRefTest, VirtualBaseObjectsAreCountedThroughTheirObjectPart) {
    VirtualRef<CountingVirtualObject> object = makeRef<CountingVirtualObject>(tally, 7);
    VirtualObjectRef asObject = object;
    EXPECT_EQ(object->referenceCount(), 2);
    EXPECT_NE(static_cast<void*>(asObject.get()), static_cast<void*>(object.get()))
        << "the Object part should lie elsewhere in the object for this test to mean anything";

    EXPECT_TRUE(asObject->instanceOf(CountingVirtualObject::listenerTypeId));
    // castTo() returns an untyped pointer to the part named by the identifier. The static_cast is
    // therefore valid only for the type that belongs to that same identifier.
    auto* listener = static_cast<CountingListener*>(asObject->castTo(CountingVirtualObject::listenerTypeId));
    EXPECT_EQ(listener->listenerNumber(), 7);
    EXPECT_EQ(asObject->castTo(TypeIds::Object), static_cast<void*>(asObject.get()));
    EXPECT_EQ(asObject->castTo(TypeIds::String), nullptr);
    // The identity is taken from the address of the Object part, which differs from the address of
    // the whole object.
    EXPECT_EQ(asObject->hashCode(), identityNumber(asObject.get()));

    object.clear();
    EXPECT_EQ(tally.destroyed, 0);
    asObject.clear();  // deletes the whole object through its Object part
    EXPECT_EQ(tally.destroyed, 1);
}

TEST_F(CountedRefTest, ComparingWithARawPointerCountsNothing) {
    auto* fresh = new CountingObject(tally);
    ObjectRef empty;
    // The new object has a count of 0. If the comparison wrapped the pointer in a temporary
    // reference, the count would go to 1 and back to 0, and the object would be deleted.
    EXPECT_FALSE(empty == fresh);
    EXPECT_EQ(fresh->referenceCount(), 0);
    EXPECT_EQ(tally.destroyed, 0);
    // Takes ownership at last, so that the object is freed before TearDown counts.
    Ref<CountingObject> holder(fresh);
    EXPECT_TRUE(holder == fresh);
}

TEST_F(CountedRefTest, ReleasingNullDoesNothing) {
    ObjectRef empty;
    empty.clear();
    empty = nullptr;
    empty.assign(ObjectRef());
    EXPECT_TRUE(empty.isNull());
    EXPECT_TRUE(empty == nullptr);
}

// A second field or a virtual function in the reference template would make these sizes grow.
TEST_F(CountedRefTest, EveryReferenceIsOneWord) {
    EXPECT_EQ(sizeof(StringRef), sizeof(void*));
    EXPECT_EQ(sizeof(ObjectRef), sizeof(void*));
    EXPECT_EQ(sizeof(VirtualRef<CountingVirtualObject>), sizeof(void*));
}

}  // namespace
