/*
 * Declares the check functions that the rule table points at. They share one signature so that
 * each fits the function pointer in Rule, and they return nothing: a check's outcome shows only in
 * the findings it adds to the report. The content is passed as const, so no check can prepare data
 * for a later one through it.
 */
#pragma once

// The checks of the rule book; each rejects offending rows in the report.
namespace datacheck {

// Forward declarations are enough because the checks take both classes by reference.
class ContentSet;
class Report;

namespace rules {

// Design document shape and keys.
void FieldShapes(const ContentSet& content, Report& report);
void UniqueKeys(const ContentSet& content, Report& report);
// Objects.
void ObjectChains(const ContentSet& content, Report& report);
void MergeResults(const ContentSet& content, Report& report);
void MergeBonuses(const ContentSet& content, Report& report);
void BehaviourRows(const ContentSet& content, Report& report);
void ConsumeRows(const ContentSet& content, Report& report);
void Chests(const ContentSet& content, Report& report);
void Houses(const ContentSet& content, Report& report);
void Eggs(const ContentSet& content, Report& report);
void Creatures(const ContentSet& content, Report& report);
void SpecialObjects(const ContentSet& content, Report& report);
// Land and missions.
void LandCells(const ContentSet& content, Report& report);
void Areas(const ContentSet& content, Report& report);
void MissionRows(const ContentSet& content, Report& report);
void MergeMissions(const ContentSet& content, Report& report);
void HealMissions(const ContentSet& content, Report& report);
// Quests and the chest island.
void Quests(const ContentSet& content, Report& report);
void QuestCycle(const ContentSet& content, Report& report);
void ChestIsland(const ContentSet& content, Report& report);
// Texts.
void StringIds(const ContentSet& content, Report& report);
void DesignTables(const ContentSet& content, Report& report);
void FontGlyphs(const ContentSet& content, Report& report);
// Starting saves.
void SaveShapes(const ContentSet& content, Report& report);
void UserData(const ContentSet& content, Report& report);
// Compares the saved cells with the land rows in both directions.
void CampCells(const ContentSet& content, Report& report);
// Also reads campdata for open cells and userbehaviour for the highest house uid.
void CampObjects(const ContentSet& content, Report& report);
// Resolves house uids through the objects in campobj.
void CampCreatures(const ContentSet& content, Report& report);
void Discovered(const ContentSet& content, Report& report);
// Ties the sequence counters to the highest uids in use; the camp checks bound each uid by those
// same counters.
void UserBehaviour(const ContentSet& content, Report& report);
void KeyValues(const ContentSet& content, Report& report);
// Art.
void ArtSprites(const ContentSet& content, Report& report);
// A new player can play.
void FirstMissionReachable(const ContentSet& content, Report& report);
void EggsAffordable(const ContentSet& content, Report& report);
void CreaturesHoused(const ContentSet& content, Report& report);
void NextAreaReachable(const ContentSet& content, Report& report);

}  // namespace rules
}  // namespace datacheck
